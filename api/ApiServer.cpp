/*
 * Turns one set of options into a running HTTP API and takes it down again. The constructor opens
 * the store, builds the services over it and settles leftover data; start() then hands references
 * to those services to the route and page functions on a new router, and puts an HTTP server over
 * that router. stop() drops the server and the router but leaves the store and services in place,
 * so they can still be used without serving. Requests work directly on the objects in Services,
 * which therefore must outlive the server.
 */
#include "api/ApiServer.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "api/accounts/AccountService.h"
#include "api/banners/BannerService.h"
#include "api/certificates/CertificateRegistry.h"
#include "api/directory/ServerDirectory.h"
#include "api/files/Bucket.h"
#include "api/http/AccountRoutes.h"
#include "api/http/BannerRoutes.h"
#include "api/http/BucketRoutes.h"
#include "api/http/WebClientRoutes.h"
#include "api/http/ClassRoutes.h"
#include "api/http/DirectoryRoutes.h"
#include "api/http/HttpServer.h"
#include "api/http/InformasiRoutes.h"
#include "api/http/MemberRoutes.h"
#include "api/http/MinigameRoutes.h"
#include "api/http/ModuleRoutes.h"
#include "api/http/QuizAuthoringRoutes.h"
#include "api/http/QuizImportRoutes.h"
#include "api/http/QuizRoutes.h"
#include "api/http/RoomRoutes.h"
#include "api/http/Router.h"
#include "api/http/SubjectRoutes.h"
#include "api/http/UpdateDocumentRoute.h"
#include "api/http/UploadRoutes.h"
#include "api/http/UsageRoutes.h"
#include "api/http/WhiteboardRoutes.h"
#include "api/informasi/InformasiService.h"
#include "api/learning/MaterialUpload.h"
#include "api/learning/DemoClass.h"
#include "api/learning/LearningService.h"
#include "api/minigame/MinigameScores.h"
#include "api/quiz/QuestionImport.h"
#include "api/quiz/QuizAuthoring.h"
#include "api/quiz/QuizService.h"
#include "api/store/Store.h"
#include "api/usage/UsageReport.h"
#include "api/web/AttendancePage.h"
#include "api/web/CertificatePages.h"
#include "api/web/ClassPages.h"
#include "api/web/InformasiPages.h"
#include "api/web/ProgressPage.h"
#include "api/web/UsagePage.h"
#include "api/web/WebAuth.h"
#include "api/web/WebSessions.h"

namespace kampus::api {
namespace {

// A count that was asked for is used as it is. Otherwise 4 cores give max(16, 8) = 16 and 12 cores
// give max(16, 24) = 24. hardware_concurrency() may return 0 when it cannot tell, which the inner
// max turns into 1.
std::size_t threadCount(std::size_t asked) {
    if (asked > 0) return asked;
    // Routes wait on the database and on password hashing, so leave room beyond the core count.
    return std::max<std::size_t>(16, 2 * std::max(1u, std::thread::hardware_concurrency()));
}

// An empty path is a valid setup with no servers. A file that fails to load throws with the
// loader's own message, and the exception passes through the Services constructor out of the
// ApiServer constructor.
SceneServers readServers(const std::string& path) {
    SceneServers servers;
    if (path.empty()) return servers;
    std::string error;
    if (!loadServersFile(path, servers, error)) throw std::runtime_error(error);
    return servers;
}

}  // namespace

// Members are built in the order they are declared below, whatever the order of the initialiser
// list, and destroyed in reverse. A member that is handed another one must stay declared after it:
// hasher and limiter before accounts, learning and uploads before material, quizzes before
// quizAuthoring, launcher before rooms.
struct ApiServer::Services {
    // banners and bannerPictures must get the same folder, and whiteboard must stay beneath the
    // bucket's, so all of them are derived from options.dataDir. The server secret likewise goes
    // unchanged to directory, launcher and rooms.
    Services(Store& store, const ApiOptions& options, const Clock& clock)
        : hasher(options.hashCost),
          limiter(clock),
          accounts(store, hasher, clock, limiter),
          learning(store, clock),
          directory(clock, readServers(options.serversFile), options.serverSecret),
          bucket(bucketFolder(options.dataDir)),
          uploads(bucket, store, options.uploads),
          material(store, learning, uploads),
          informasi(store, clock, uploads),
          sessions(store, clock),
          webAuth(accounts, sessions),
          certificates(store, clock),
          quizzes(store, clock, std::chrono::seconds(options.quizGraceSeconds)),
          quizAuthoring(store, clock, quizzes, uploads),
          // A question file is held to the picture limit: a bank of hundreds of questions is far smaller.
          questionImport(store, clock, bucket, quizzes, options.uploads.maxPictureBytes),
          whiteboard(bucketFolder(options.dataDir) / kWhiteboardFolder),
          launcher(options.roomCommands, options.serverSecret),
          rooms(store, clock, limiter, launcher, options.serverSecret, options.roomTimes),
          banners(store, clock, bannerFolder(options.dataDir)),
          bannerPictures(bannerFolder(options.dataDir)),
          usage(store, clock),
          minigame(store, clock, options.minigameRules) {}

    PasswordHasher hasher;
    LoginRateLimiter limiter;
    AccountService accounts;
    LearningService learning;
    ServerDirectory directory;
    Bucket bucket;
    BucketUploads uploads;
    MaterialUpload material;
    InformasiService informasi;
    WebSessions sessions;
    web::WebAuth webAuth;
    CertificateRegistry certificates;
    QuizService quizzes;
    QuizAuthoring quizAuthoring;
    QuestionImport questionImport;
    Bucket whiteboard;  // the bucket's whiteboard folder
    RoomLauncher launcher;
    RoomService rooms;
    BannerService banners;
    Bucket bannerPictures;  // the bucket's banner folder, served as an/images/
    UsageReport usage;
    MinigameScores minigame;
    // Stays empty until the ApiServer constructor has found an index.html; start() adds the
    // browser build's routes only when it is filled.
    std::optional<Bucket> webClient;  // the browser build's folder, when one is served
};

// A clock passed in the options is kept by reference and must outlive the server. The initialisers
// read options_, not the parameter, because the parameter has already been moved from.
ApiServer::ApiServer(ApiOptions options)
    : options_(std::move(options)), clock_(options_.clock ? *options_.clock : systemClock_) {
    // Settled once and written back, because the same count goes to openStore() here and to the
    // HttpServer in start().
    options_.threads = threadCount(options_.threads);
    // A document that cannot be served is the operator's to mend before anyone connects.
    if (!options_.updateDocument.empty()) readUpdateDocument(options_.updateDocument);
    store_ = openStore(options_.dataDir, options_.databaseUrl, options_.threads);
    // The services refer to the store, so it is opened first. It is also declared first in the
    // class, which makes it the later of the two to be destroyed.
    services_ = std::make_unique<Services>(*store_, options_, clock_);
    if (!options_.webClientDir.empty()) {
        // A mistyped folder must not start an API that serves an empty page.
        if (!std::filesystem::is_regular_file(std::filesystem::path(options_.webClientDir) / "index.html"))
            throw std::runtime_error("no browser build in " + options_.webClientDir + " (index.html is missing)");
        services_->webClient.emplace(options_.webClientDir);
    }
    // The header's inline accounts() cannot look inside Services, which is incomplete there, so it
    // goes through this pointer. It stays valid because services_ is never replaced.
    accounts_ = &services_->accounts;
    accounts_->fillMissingNameForms();
    // Attempts whose time ran out while kampus-api was down are scored now, not on their next touch.
    services_->quizzes.closeExpired();
}

// Must be defined here, where Services, Router and HttpServer are complete types that the
// unique_ptr members can delete. Stopping first ends the serving threads while the services they
// use still exist.
ApiServer::~ApiServer() { stop(); }

LearningService& ApiServer::learning() { return services_->learning; }
InformasiService& ApiServer::informasi() { return services_->informasi; }
QuizService& ApiServer::quizzes() { return services_->quizzes; }
RoomService& ApiServer::rooms() { return services_->rooms; }
BannerService& ApiServer::banners() { return services_->banners; }
MinigameScores& ApiServer::minigameScores() { return services_->minigame; }

// Does nothing while a server is running; after stop() it builds a fresh router and server. Both
// are held in locals until the end, so if listen() throws, http_ and router_ stay empty and
// start() can be called again.
void ApiServer::start() {
    if (http_) return;
    auto router = std::make_unique<Router>();
    addAccountRoutes(*router, services_->accounts);
    addDirectoryRoutes(*router, services_->directory, services_->rooms);
    addRoomRoutes(*router, services_->accounts, services_->rooms);
    addClassRoutes(*router, services_->accounts, services_->learning);
    addSubjectRoutes(*router, services_->accounts, services_->learning);
    addModuleRoutes(*router, services_->accounts, services_->learning);
    addMemberRoutes(*router, services_->accounts, services_->learning);
    addQuizRoutes(*router, services_->accounts, services_->quizzes);
    addQuizAuthoringRoutes(*router, services_->accounts, services_->quizAuthoring, options_.uploads);
    addQuizImportRoutes(*router, services_->accounts, services_->questionImport);
    addBucketRoutes(*router, services_->bucket);
    // Dereferencing an empty optional is undefined, so the test has to stay in front of the call.
    if (services_->webClient) addWebClientRoutes(*router, *services_->webClient);
    addUploadRoutes(*router, services_->accounts, services_->material, options_.uploads);
    addWhiteboardRoutes(*router, services_->accounts, services_->uploads, services_->whiteboard);
    addInformasiRoutes(*router, services_->informasi, options_.latestInformasi);
    addBannerRoutes(*router, services_->banners, services_->bannerPictures);
    addUsageRoutes(*router, services_->accounts, services_->usage);
    addUpdateDocumentRoute(*router, options_.updateDocument);
    addMinigameRoutes(*router, services_->accounts, services_->minigame);
    web::addSignInPages(*router, services_->webAuth);
    web::addClassPages(*router, services_->webAuth, services_->learning);
    web::addInformasiPages(*router, services_->webAuth, services_->informasi, options_.uploads);
    web::addProgressPage(*router, services_->webAuth, services_->learning);
    web::addAttendancePage(*router, services_->webAuth, services_->rooms);
    web::addUsagePage(*router, services_->webAuth, services_->usage);
    web::addCertificatePages(*router, services_->learning, services_->certificates, options_.webRoot);

    // The server is given the router by reference. Moving the unique_ptr into router_ below does
    // not move the Router itself, so that reference stays good.
    auto http = std::make_unique<HttpServer>(*router, options_.limits, options_.threads);
    // Keeps the port listen() reports rather than the configured one, since a configured 0 means a
    // free port is picked.
    port_ = http->listen(options_.host, options_.port);
    // rootUrl() reads port_, so this has to follow listen(); on a first start an earlier call
    // would give the launcher an address with port 0.
    services_->launcher.setApiAddress(rootUrl());
    router_ = std::move(router);
    http_ = std::move(http);
}

// http_ doubles as the sign that the server runs, so a second call returns at once. The threads
// are stopped first, then the server goes before the router its connections point into. port_
// keeps its last value.
void ApiServer::stop() {
    if (!http_) return;
    http_->stop();
    http_.reset();
    router_.reset();
}

std::string ApiServer::rootUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_) + "/";
}

}  // namespace kampus::api
