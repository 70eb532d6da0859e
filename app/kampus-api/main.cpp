// kampus-api: the HTTP API of kampus. Parses the command line and hands over to api/cli.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "api/cli/BannerCommands.h"
#include "api/cli/Commands.h"
#include "api/cli/InformasiCommands.h"
#include "api/cli/LearningCommands.h"

namespace {

// IsMember ends the parse on any other word, so a mistyped cost cannot pass for the default. The
// string must hold "interactive" beforehand, since it is left alone when the option is absent.
void addCostOption(CLI::App& app, std::string& cost) {
    app.add_option("--password-cost", cost,
                   "Argon2id cost of new password hashes: interactive (default) or minimal (tests only)")
        ->check(CLI::IsMember({"interactive", "minimal"}));
}

// For the subcommands that open a store; --data is required here even with --db. The server's own
// --data and --db are added separately in main, because there the parser must not insist on the
// folder.
void addStoreOptions(CLI::App& app, kampus::api::StoreLocation& where) {
    app.add_option("--data", where.dataDir, "Data folder (holds kampus.db)")->required();
    app.add_option("--db", where.databaseUrl, "PostgreSQL URL (postgresql://...) instead of SQLite");
}

void addSecondsOption(CLI::App& app, const std::string& name, kampus::api::ServeLimits::Duration& value,
                      const std::string& description) {
    // A callback option has no bound variable for capture_default_str to read, so the help's
    // default is written out by dividing back: 1500 ms shows as 1.5.
    app.add_option_function<double>(
           name, [&value](double seconds) { value = kampus::api::ServeLimits::Duration(std::llround(seconds * 1000)); },
           description + " (seconds)")
        ->default_str((std::ostringstream() << value.count() / 1000.0).str())
        ->check(CLI::PositiveNumber);
}

void addLimitOptions(CLI::App& app, kampus::api::ServeLimits& limits) {
    app.add_option("--max-connections-per-address", limits.maxConnectionsPerAddress,
                   "Open connections one address may hold (a class behind one NAT shares one)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    addSecondsOption(app, "--header-timeout", limits.headerTimeout, "Time to send a request's headers");
    addSecondsOption(app, "--body-timeout", limits.bodyTimeout, "Time to send a request's body");
    addSecondsOption(app, "--upload-body-timeout", limits.uploadBodyTimeout,
                     "Time to send the body of a file upload");
    // 0 switches the minimum off, so there is no PositiveNumber check as on the other limits.
    app.add_option("--min-body-rate", limits.minBodyRate,
                   "Bytes per second a body must average after its first seconds (0: no minimum)")
        ->capture_default_str();
    addSecondsOption(app, "--keep-alive-timeout", limits.keepAliveTimeout,
                     "Time a connection may wait idle for its next request");
}

// Megabytes are binary: 1.5 is stored as 1572864 bytes, and a default of 1048576 bytes is shown as
// 1. The check looks at the typed number, so a negative size is refused before it could be
// converted to an unsigned one.
void addMegabytesOption(CLI::App& app, const std::string& name, std::size_t& bytes, const std::string& description) {
    app.add_option_function<double>(
           name, [&bytes](double mb) { bytes = std::size_t(std::llround(mb * 1024 * 1024)); }, description + " (MB)")
        ->default_str((std::ostringstream() << double(bytes) / (1024 * 1024)).str())
        ->check(CLI::PositiveNumber);
}

// Serves both the server and `info add`, which each pass their own UploadLimits, so a limit given
// to one does not carry over to the other.
void addUploadOptions(CLI::App& app, kampus::api::UploadLimits& limits) {
    addMegabytesOption(app, "--max-pdf-size", limits.maxPdfBytes, "Largest PDF upload");
    addMegabytesOption(app, "--max-picture-size", limits.maxPictureBytes, "Largest picture upload");
}

// The room servers' default: the kampus program next to this one, on the port and for the room
// kampus-api chose, registering with this API.
std::string defaultRoomLaunchCommand() {
    // /proc/self/exe links to the running binary, so the room program is found whatever the
    // working directory is. If the link cannot be read, the error code overload does not throw and
    // the folder falls back to the current one.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string dir = error ? std::string(".") : self.parent_path().string();
    // With this program in /opt/kampus the command starts with "/opt/kampus/kampus" in quotes,
    // which hold a folder name with blanks together when the command is split. The braces stay
    // plain text at this point.
    return "\"" + dir + "/kampus\" -batchmode -scene RuangKelas -port {port} -room {room} -register {api}";
}

void addRoomOptions(CLI::App& app, kampus::api::ApiOptions& serve) {
    // Must come before the option is added, because capture_default_str copies the current value
    // into the help.
    serve.roomCommands.launch = defaultRoomLaunchCommand();
    app.add_option("--room-launch-command", serve.roomCommands.launch,
                   "Command starting a class room's server, split at blanks (quotes group) and run without a "
                   "shell; {port}, {room} and {api} are filled in")
        ->capture_default_str();
    app.add_option("--room-stop-command", serve.roomCommands.stop,
                   "Command stopping a class room's server ({port} {room} {api}); empty: SIGTERM to the "
                   "process kampus-api started");
    // The callback runs only when the option is given; otherwise roomTimes.idle keeps the value it
    // was built with.
    app.add_option_function<int>(
           "--room-idle-minutes",
           [&serve](int minutes) { serve.roomTimes.idle = std::chrono::minutes(minutes); },
           "Minutes a class room may stand empty before it ends (default 30)")
        ->check(CLI::PositiveNumber);
}

// The mini-game's score rules, which the clients share. The key word is a deployment secret: prefer
// the environment, which other users of the machine cannot read off the process list.
void addMinigameOptions(CLI::App& app, kampus::protocol::ScoreRules& rules) {
    // None of the three is required here: what is left out is looked up by
    // fillMinigameRulesFromEnvironment once the parse is over.
    app.add_option("--minigame-key", rules.keyWord,
                   "Key word of the mini-game's score uploads, 8 letters (default: $KAMPUS_MINIGAME_KEY)");
    app.add_option("--minigame-factor", rules.shadowFactor,
                   "Shadow factor of the mini-game's score check (default: $KAMPUS_MINIGAME_FACTOR)")
        ->check(CLI::PositiveNumber);
    app.add_option("--minigame-step", rules.countdownStep,
                   "Countdown step of the mini-game's score check (default: $KAMPUS_MINIGAME_STEP)")
        ->check(CLI::PositiveNumber);
}

// A positive number from the environment, else 0 (which leaves the rules unusable).
int positiveFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (!text) return 0;
    int value = 0;
    const char* end = text + std::strlen(text);
    // from_chars accepts no leading blank or plus sign, and `at == end` demands that the whole
    // text was used. So "12" gives 12, while "12x", " 12", "-3", an empty text and a number too
    // big for int all give 0.
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end && value > 0 ? value : 0;
}

// Fills only what is still unset, so the command line wins over the environment. For the two
// numbers, unset means zero or less, which the options' checks keep from being typed. A missing
// key variable leaves keyWord empty.
void fillMinigameRulesFromEnvironment(kampus::protocol::ScoreRules& rules) {
    if (rules.keyWord.empty()) {
        if (const char* key = std::getenv("KAMPUS_MINIGAME_KEY")) rules.keyWord = key;
    }
    if (rules.shadowFactor <= 0) rules.shadowFactor = positiveFromEnvironment("KAMPUS_MINIGAME_FACTOR");
    if (rules.countdownStep <= 0) rules.countdownStep = positiveFromEnvironment("KAMPUS_MINIGAME_STEP");
}

}  // namespace

// Options write by reference into locals of main, so these are declared first and filled in place
// by one parse. A subcommand then runs its handler and returns; the server starts when none was
// given. The exit code is the handler's, CLI11's for a failed parse, or 2 for a missing data
// folder.
int main(int argc, char** argv) {
    using namespace kampus::api;
    CLI::App app{"kampus-api: accounts, learning records and the server directory of kampus"};

    ApiOptions serve;
    bool demo = false;
    std::string cost = "interactive";
    app.add_option("--port", serve.port, "Port to listen on (0: any free port)")->capture_default_str();
    app.add_option("--host", serve.host, "Address to listen on")->capture_default_str();
    // Not marked required, because CLI11 would then demand it with subcommands too: in `user add
    // --data DIR` the folder goes to the subcommand's own option and this one stays empty. The
    // server's check comes after the dispatch.
    app.add_option("--data", serve.dataDir, "Data folder (holds kampus.db)");
    app.add_option("--db", serve.databaseUrl, "PostgreSQL URL (postgresql://...) instead of SQLite");
    app.add_option("--servers", serve.serversFile, "JSON file: scene name -> list of {\"ip\", \"port\"}");
    app.add_option("--server-secret", serve.serverSecret,
                   "Secret the game servers announce themselves with (default: $KAMPUS_SERVER_SECRET)");
    app.add_option("--web-root", serve.webRoot,
                   "Address of the web pages printed on certificates (default: $KAMPUS_WEB_ROOT, else the address "
                   "a request came to)");
    app.add_option("--web-client", serve.webClientDir,
                   "Folder of the browser build (build-web/play of scripts/build-web), served at play/");
    app.add_option("--threads", serve.threads, "Worker threads running the requests (0: twice the cores, at least 16)");
    addLimitOptions(app, serve.limits);
    addUploadOptions(app, serve.uploads);
    addRoomOptions(app, serve);
    addMinigameOptions(app, serve.minigameRules);
    app.add_option("--informasi-limit", serve.latestInformasi,
                   "Announcements in the latest list that the client refreshes")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // NonNegativeNumber instead of PositiveNumber, as 0 is a valid setting: no grace at all.
    app.add_option("--quiz-grace-seconds", serve.quizGraceSeconds,
                   "Seconds after a quiz attempt's deadline in which its saves and submission still count")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    // ExistingFile tests the path once, during the parse, so a mistyped name stops the start; the
    // contents are not looked at here.
    app.add_option("--update-document", serve.updateDocument,
                   "JSON file published as update2.html (RealGamePCVersion, RealGameAndroidVersion, AndroidLink, "
                   "PcLink), read at every request; without it the built-in version is published")
        ->check(CLI::ExistingFile);
    app.add_flag("--demo", demo, "Create the demo accounts (once) and show how to log in");
    addCostOption(app, cost);

    auto* user = app.add_subcommand("user", "Manage accounts");
    // Exactly one command must follow, so `kampus-api user` alone is a parse error and does not
    // start the server. The other groups below do the same.
    user->require_subcommand(1);

    StoreLocation addWhere;
    NewAccount account;
    // Separate from `cost`: --password-cost typed before `user` sets the server's value, and only
    // one typed after `add` reaches runUserAdd.
    std::string addCost = "interactive";
    auto* add = user->add_subcommand("add", "Create an account");
    add->add_option("--email", account.email, "E-mail (the login name)")->required();
    add->add_option("--password", account.password, "Password (at least 8 characters)")->required();
    add->add_option("--username", account.username, "User name")->required();
    add->add_option("--fullname", account.fullName, "Full name")->required();
    add->add_option("--nip", account.nipNis, "NIP (staff) or NIS (student) number");
    add->add_option("--role", account.role, "Dosen (lecturer) or Murid (student)")
        ->required()
        ->check(CLI::IsMember({"Dosen", "Murid"}));
    addStoreOptions(*add, addWhere);
    addCostOption(*add, addCost);

    StoreLocation passwdWhere;
    std::string passwdEmail, passwdPassword, passwdCost = "interactive";
    auto* passwd = user->add_subcommand("passwd", "Set a new password (ends the account's sessions)");
    passwd->add_option("--email", passwdEmail, "E-mail of the account")->required();
    passwd->add_option("--password", passwdPassword, "New password (at least 8 characters)")->required();
    addStoreOptions(*passwd, passwdWhere);
    addCostOption(*passwd, passwdCost);

    auto* kelas = app.add_subcommand("class", "Manage classes and their students");
    kelas->require_subcommand(1);
    StoreLocation classWhere;
    std::string className, classLecturer;
    auto* classAdd = kelas->add_subcommand("add", "Create a class (prints its id)");
    classAdd->add_option("--name", className, "Class name")->required();
    classAdd->add_option("--lecturer", classLecturer, "E-mail or user name of its lecturer (Dosen)")->required();
    addStoreOptions(*classAdd, classWhere);

    auto* member = kelas->add_subcommand("member", "Manage the students of a class");
    member->require_subcommand(1);
    StoreLocation memberWhere;
    // This 0 never reaches runClassMemberAdd, since the option is required and must be positive.
    std::int64_t memberClass = 0;
    std::string memberUser;
    auto* memberAdd = member->add_subcommand("add", "Add a student to a class");
    memberAdd->add_option("--class", memberClass, "Class id")->required()->check(CLI::PositiveNumber);
    memberAdd->add_option("--user", memberUser, "E-mail or user name of the student")->required();
    addStoreOptions(*memberAdd, memberWhere);

    StoreLocation listWhere;
    auto* classList = kelas->add_subcommand("list", "List the classes");
    addStoreOptions(*classList, listWhere);

    auto* subject = app.add_subcommand("subject", "Manage the subjects of classes");
    subject->require_subcommand(1);
    StoreLocation subjectWhere;
    NewSubject newSubject;
    auto* subjectAdd = subject->add_subcommand("add", "Add a subject to a class (prints its id)");
    subjectAdd->add_option("--class", newSubject.classId, "Class id")->required()->check(CLI::PositiveNumber);
    subjectAdd->add_option("--name", newSubject.name, "Subject name")->required();
    subjectAdd->add_option("--description", newSubject.description, "Description");
    // Range includes both ends, so 0 passes and is handed on unchanged; the default it stands for
    // is not applied here.
    subjectAdd->add_option("--minimum", newSubject.minimumModul, "Modules to complete (0: the default of 3)")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000));
    subjectAdd->add_option("--jadwal", newSubject.jadwal, "Schedule text shown to students");
    subjectAdd->add_flag("--published", newSubject.published, "Show it to the students at once");
    addStoreOptions(*subjectAdd, subjectWhere);

    auto* module = app.add_subcommand("module", "Manage the modules of subjects");
    module->require_subcommand(1);
    StoreLocation moduleWhere;
    NewModule newModule;
    auto* moduleAdd = module->add_subcommand("add", "Add a module to a subject (prints its id)");
    moduleAdd->add_option("--subject", newModule.subjectId, "Subject id")->required()->check(CLI::PositiveNumber);
    moduleAdd->add_option("--name", newModule.name, "Module name")->required();
    moduleAdd->add_option("--description", newModule.description, "Description");
    // Has no ExistingFile check, unlike the picture of `info add`: the path is relative to the
    // bucket folder, not to the directory the command runs in.
    moduleAdd->add_option("--pdf", newModule.pdfPath, "Path of its PDF inside the bucket folder (materi/x.pdf)");
    moduleAdd->add_option("--video", newModule.videoLink, "Address of its video (https://...)");
    addStoreOptions(*moduleAdd, moduleWhere);

    auto* info = app.add_subcommand("info", "Manage the announcements everyone in the world sees");
    info->require_subcommand(1);
    StoreLocation infoWhere;
    InformasiToAdd newInfo;
    UploadLimits infoLimits;
    auto* infoAdd = info->add_subcommand("add", "Publish an announcement (prints its id)");
    infoAdd->add_option("--text", newInfo.text, "The announcement's text")->required();
    infoAdd->add_option("--picture", newInfo.pictureFile, "A PNG, JPEG, GIF or BMP file shown with it")
        ->check(CLI::ExistingFile);
    infoAdd->add_option("--author", newInfo.author, "E-mail or user name of the lecturer (Dosen) who writes it");
    addStoreOptions(*infoAdd, infoWhere);
    addUploadOptions(*infoAdd, infoLimits);
    StoreLocation infoListWhere;
    auto* infoList = info->add_subcommand("list", "List the announcements, newest first");
    addStoreOptions(*infoList, infoListWhere);

    auto* banner = app.add_subcommand("banner", "Manage the banners the boards in the world show");
    banner->require_subcommand(1);
    // The banner commands share these variables. That works because require_subcommand(1) lets
    // only one of them run, and an option that is not typed writes nothing.
    std::string bannerId;
    BannerOptions bannerOptions;
    StoreLocation bannerWhere;
    auto addBannerOptions = [&](CLI::App& command) {
        command.add_option("--id", bannerId, "The banner's id (the board's id: letters, digits, - or _)")->required();
        command.add_option("--link", bannerOptions.linkUrl, "Web address opened from the banner (https://...; \"\" for none)");
        command.add_option("--orientation", bannerOptions.orientation, "Landscape for a wide picture, anything else: portrait");
        command.add_option("--picture", bannerOptions.pictureFile, "The picture: a PNG file")->check(CLI::ExistingFile);
        // Each callback runs only when its flag is typed, so with neither flag `online` keeps the
        // value BannerOptions gave it. `excludes` turns giving both into a parse error instead of
        // letting one win.
        auto* online = command.add_flag_callback("--online", [&] { bannerOptions.online = true; }, "Show it on its board");
        command.add_flag_callback("--offline", [&] { bannerOptions.online = false; }, "Hide it")->excludes(online);
        addStoreOptions(command, bannerWhere);
    };
    auto* bannerAdd = banner->add_subcommand("add", "Add a banner (offline unless --online)");
    addBannerOptions(*bannerAdd);
    auto* bannerSet = banner->add_subcommand("set", "Change a banner; options not given keep their value");
    addBannerOptions(*bannerSet);
    auto* bannerRemove = banner->add_subcommand("remove", "Remove a banner and its picture");
    bannerRemove->add_option("--id", bannerId, "The banner's id")->required();
    addStoreOptions(*bannerRemove, bannerWhere);
    auto* bannerList = banner->add_subcommand("list", "List the banners");
    addStoreOptions(*bannerList, bannerWhere);

    // On a parse error the macro prints the message and returns from main with CLI11's exit code;
    // --help leaves this way too, with 0. Typed values exist only below this line, so the dispatch
    // and the environment lookups must follow it.
    CLI11_PARSE(app, argc, argv);

    // The result of parseHashCost is not needed, because IsMember has already limited the text to
    // the two known words.
    auto costOf = [](const std::string& text) {
        HashCost c = HashCost::Interactive;
        parseHashCost(text, c);
        return c;
    };
    // The innermost commands are asked, since a group such as `user` counts as parsed whichever of
    // its commands was typed. Each handler's result ends main, so the server's checks below are
    // not reached.
    if (add->parsed()) return runUserAdd(addWhere, account, costOf(addCost));
    if (passwd->parsed()) return runUserPasswd(passwdWhere, passwdEmail, passwdPassword, costOf(passwdCost));
    if (classAdd->parsed()) return runClassAdd(classWhere, className, classLecturer);
    if (memberAdd->parsed()) return runClassMemberAdd(memberWhere, memberClass, memberUser);
    if (classList->parsed()) return runClassList(listWhere);
    if (subjectAdd->parsed()) return runSubjectAdd(subjectWhere, newSubject);
    if (moduleAdd->parsed()) return runModuleAdd(moduleWhere, newModule);
    if (infoAdd->parsed()) return runInfoAdd(infoWhere, newInfo, infoLimits);
    if (infoList->parsed()) return runInfoList(infoListWhere);
    if (bannerAdd->parsed()) return runBannerAdd(bannerWhere, bannerId, bannerOptions);
    if (bannerSet->parsed()) return runBannerSet(bannerWhere, bannerId, bannerOptions);
    if (bannerRemove->parsed()) return runBannerRemove(bannerWhere, bannerId);
    if (bannerList->parsed()) return runBannerList(bannerWhere);

    // Only a server start gets here, and it needs the folder even with --db.
    if (serve.dataDir.empty()) {
        std::cerr << "kampus-api: --data DIR is required\n";
        return 2;
    }
    // Read after the parse so that a typed secret wins over the environment. With neither, the
    // secret stays empty and is passed on like that.
    if (serve.serverSecret.empty()) {
        if (const char* secret = std::getenv("KAMPUS_SERVER_SECRET")) serve.serverSecret = secret;
    }
    if (serve.webRoot.empty()) {
        if (const char* root = std::getenv("KAMPUS_WEB_ROOT")) serve.webRoot = root;
    }
    fillMinigameRulesFromEnvironment(serve.minigameRules);
    serve.hashCost = costOf(cost);
    return runServe(serve, demo);
}
