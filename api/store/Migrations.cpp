#include "api/store/Migrations.h"

#include "api/Clock.h"
#include "platform/log/Log.h"

namespace kampus::api {

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> steps = {
        {1,
         {
             // email_key and username_key hold the trimmed, lower-cased forms that make both unique
             // regardless of letter case; email and username keep what the user typed.
             "CREATE TABLE users ("
             " id {id},"
             " email TEXT NOT NULL,"
             " email_key TEXT NOT NULL UNIQUE,"
             " username TEXT NOT NULL,"
             " username_key TEXT NOT NULL UNIQUE,"
             " password_hash TEXT NOT NULL,"
             " nip_nis TEXT NOT NULL DEFAULT '',"
             " full_name TEXT NOT NULL,"
             " role TEXT NOT NULL,"
             " avatar TEXT NOT NULL DEFAULT '',"
             " created_at BIGINT NOT NULL)",
             // Only the SHA-256 of a login token is kept; the token itself exists only on the client.
             "CREATE TABLE login_tokens ("
             " token_hash TEXT PRIMARY KEY,"
             " user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " expires_at BIGINT NOT NULL)",
             "CREATE INDEX login_tokens_user ON login_tokens(user_id)",
         }},
        {2,
         {
             // The forms in which names shown to others are compared (normalised, case-folded
             // skeletons), so look-alike names are found by an index. kampus-api fills them in for
             // accounts made before this step.
             "ALTER TABLE users ADD COLUMN username_skeleton TEXT NOT NULL DEFAULT ''",
             "ALTER TABLE users ADD COLUMN full_name_skeleton TEXT NOT NULL DEFAULT ''",
             "CREATE INDEX users_username_skeleton ON users(username_skeleton)",
             "CREATE INDEX users_full_name_skeleton ON users(full_name_skeleton)",
         }},
        {3,
         {
             // Learning: a class has one lecturer and its students; its subjects ("materi") hold
             // modules; opening a module's PDF or video leaves one material_attempts row per student
             // and module. Flags are 0/1 integers and positions keep the order lists are shown in.
             "CREATE TABLE classes ("
             " id {id},"
             " name TEXT NOT NULL,"
             " lecturer_id BIGINT NOT NULL REFERENCES users(id),"
             " created_at BIGINT NOT NULL)",
             "CREATE INDEX classes_lecturer ON classes(lecturer_id)",
             "CREATE TABLE class_members ("
             " class_id BIGINT NOT NULL REFERENCES classes(id) ON DELETE CASCADE,"
             " student_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " joined_at BIGINT NOT NULL,"
             " PRIMARY KEY (class_id, student_id))",
             "CREATE INDEX class_members_student ON class_members(student_id)",
             "CREATE TABLE subjects ("
             " id {id},"
             " class_id BIGINT NOT NULL REFERENCES classes(id) ON DELETE CASCADE,"
             " owner_id BIGINT NOT NULL REFERENCES users(id),"
             " name TEXT NOT NULL,"
             " description TEXT NOT NULL DEFAULT '',"
             " published BIGINT NOT NULL DEFAULT 0,"
             " minimum_modul BIGINT NOT NULL DEFAULT 0,"
             " jadwal TEXT NOT NULL DEFAULT '',"
             " position BIGINT NOT NULL,"
             " created_at BIGINT NOT NULL)",
             "CREATE INDEX subjects_class ON subjects(class_id, position)",
             "CREATE INDEX subjects_name ON subjects(name)",
             // quiz_id stays NULL until the module gets a quiz.
             "CREATE TABLE modules ("
             " id {id},"
             " subject_id BIGINT NOT NULL REFERENCES subjects(id) ON DELETE CASCADE,"
             " name TEXT NOT NULL,"
             " description TEXT NOT NULL DEFAULT '',"
             " pdf_path TEXT NOT NULL DEFAULT '',"
             " video_link TEXT NOT NULL DEFAULT '',"
             " quiz_id BIGINT,"
             " position BIGINT NOT NULL,"
             " created_at BIGINT NOT NULL)",
             "CREATE INDEX modules_subject ON modules(subject_id, position)",
             "CREATE TABLE material_attempts ("
             " student_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " module_id BIGINT NOT NULL REFERENCES modules(id) ON DELETE CASCADE,"
             " subject_id BIGINT NOT NULL REFERENCES subjects(id) ON DELETE CASCADE,"
             " first_at BIGINT NOT NULL,"
             " last_at BIGINT NOT NULL,"
             " attempts BIGINT NOT NULL DEFAULT 1,"
             " PRIMARY KEY (student_id, module_id))",
             "CREATE INDEX material_attempts_subject ON material_attempts(subject_id, student_id)",
             "CREATE INDEX material_attempts_module ON material_attempts(module_id)",
         }},
        {4,
         {
             // Signed-in sessions of the lecturers' web pages; like login tokens, only the SHA-256
             // of the cookie's value is kept.
             "CREATE TABLE web_sessions ("
             " token_hash TEXT PRIMARY KEY,"
             " user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " expires_at BIGINT NOT NULL)",
             "CREATE INDEX web_sessions_user ON web_sessions(user_id)",
             // One certificate per student and subject, under a random verification code; it keeps
             // the names as printed, so the check page shows what the paper says.
             "CREATE TABLE certificates ("
             " code TEXT PRIMARY KEY,"
             " user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " subject_id BIGINT NOT NULL REFERENCES subjects(id) ON DELETE CASCADE,"
             " full_name TEXT NOT NULL,"
             " subject_name TEXT NOT NULL,"
             " class_name TEXT NOT NULL,"
             " lecturer_name TEXT NOT NULL,"
             " completed_at BIGINT NOT NULL,"
             " granted_at BIGINT NOT NULL,"
             " UNIQUE (user_id, subject_id))",
         }},
        {5,
         {
             // A module's quiz: made empty by its lecturer, then filled on the quiz screens; the
             // module row points at it through modules.quiz_id.
             "CREATE TABLE quizzes ("
             " id {id},"
             " module_id BIGINT NOT NULL UNIQUE REFERENCES modules(id) ON DELETE CASCADE,"
             " created_at BIGINT NOT NULL)",
             // Announcements for everyone in the world; the picture is a bucket path (empty: none).
             "CREATE TABLE announcements ("
             " id {id},"
             " text TEXT NOT NULL,"
             " picture_path TEXT NOT NULL DEFAULT '',"
             " author_id BIGINT REFERENCES users(id) ON DELETE SET NULL,"
             " created_at BIGINT NOT NULL)",
             "CREATE INDEX announcements_created ON announcements(created_at)",
         }},
        {6,
         {
             // Quiz settings (a quiz made before them gets these defaults), its questions in the order
             // they are served, and the students' attempts. An attempt's open_flag is 1 while it is
             // open and NULL once it is closed: the UNIQUE below then allows any number of closed
             // attempts but one open one per student and quiz (NULLs never collide, on both engines).
             // Times are Unix seconds; the deadline is the start plus the quiz's duration.
             "ALTER TABLE quizzes ADD COLUMN minimum_score BIGINT NOT NULL DEFAULT 70",
             "ALTER TABLE quizzes ADD COLUMN duration_minutes BIGINT NOT NULL DEFAULT 30",
             "CREATE TABLE quiz_questions ("
             " id {id},"
             " quiz_id BIGINT NOT NULL REFERENCES quizzes(id) ON DELETE CASCADE,"
             " position BIGINT NOT NULL,"
             " soal TEXT NOT NULL,"
             " jawaban1 TEXT NOT NULL DEFAULT '',"
             " jawaban2 TEXT NOT NULL DEFAULT '',"
             " jawaban3 TEXT NOT NULL DEFAULT '',"
             " jawaban4 TEXT NOT NULL DEFAULT '',"
             " jawaban5 TEXT NOT NULL DEFAULT '',"
             " correct TEXT NOT NULL CHECK (correct IN ('a', 'b', 'c', 'd', 'e')),"
             " picture_path TEXT NOT NULL DEFAULT '')",
             "CREATE INDEX quiz_questions_quiz ON quiz_questions(quiz_id, position)",
             "CREATE TABLE quiz_attempts ("
             " id {id},"
             " quiz_id BIGINT NOT NULL REFERENCES quizzes(id) ON DELETE CASCADE,"
             " student_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " seed BIGINT NOT NULL,"
             " started_at BIGINT NOT NULL,"
             " deadline_at BIGINT NOT NULL,"
             " last_answers TEXT NOT NULL DEFAULT '',"
             " final_answers TEXT,"
             " verdict TEXT,"
             " score BIGINT,"
             " passed BIGINT,"
             " finished_at BIGINT,"
             " open_flag BIGINT DEFAULT 1 CHECK (open_flag = 1),"
             " UNIQUE (quiz_id, student_id, open_flag))",
             "CREATE INDEX quiz_attempts_student ON quiz_attempts(student_id, quiz_id)",
             "CREATE INDEX quiz_attempts_open ON quiz_attempts(open_flag, deadline_at)",
         }},
        {7,
         {
             // Class rooms: at most one per lecturer while it lasts. The password is kept as typed
             // because its lecturer is shown it again to hand it out. ip/port stay empty until the
             // room's server registers; times are Unix seconds. A room's session outlives the room,
             // so attendance can be read after it ended.
             "CREATE TABLE room_sessions ("
             " id {id},"
             " creator_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " meet_code TEXT NOT NULL,"
             " started_at BIGINT NOT NULL,"
             " ended_at BIGINT)",
             "CREATE INDEX room_sessions_creator ON room_sessions(creator_id, started_at)",
             "CREATE TABLE class_rooms ("
             " id {id},"
             " creator_id BIGINT NOT NULL UNIQUE REFERENCES users(id) ON DELETE CASCADE,"
             " meet_code TEXT NOT NULL UNIQUE,"
             " meet_password TEXT NOT NULL,"
             " session_id BIGINT NOT NULL REFERENCES room_sessions(id),"
             " created_at BIGINT NOT NULL,"
             " ip TEXT NOT NULL DEFAULT '',"
             " port TEXT NOT NULL DEFAULT '',"
             " players BIGINT NOT NULL DEFAULT 0,"
             " last_heard_at BIGINT NOT NULL,"
             " last_occupied_at BIGINT NOT NULL)",
             "CREATE TABLE room_attendance ("
             " id {id},"
             " session_id BIGINT NOT NULL REFERENCES room_sessions(id) ON DELETE CASCADE,"
             " user_id BIGINT NOT NULL,"
             " name TEXT NOT NULL,"
             " joined_at BIGINT NOT NULL,"
             " left_at BIGINT)",
             "CREATE INDEX room_attendance_session ON room_attendance(session_id, joined_at)",
         }},
        {8,
         {
             // The banner boards' entries, managed from the command line; the picture lives in the
             // bucket's banner folder under a name made from the id (ids are checked to be plain).
             "CREATE TABLE banners ("
             " id TEXT PRIMARY KEY,"
             " link_url TEXT NOT NULL DEFAULT '',"
             " orientation TEXT NOT NULL DEFAULT '',"
             " online BIGINT NOT NULL DEFAULT 0,"
             " has_picture BIGINT NOT NULL DEFAULT 0,"
             " updated_at BIGINT NOT NULL)",
             // The usage report: one row per student and day (days since the Unix epoch, UTC), so a
             // second visit the same day counts nothing.
             "CREATE TABLE usage_visits ("
             " user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
             " day BIGINT NOT NULL,"
             " first_at BIGINT NOT NULL,"
             " PRIMARY KEY (user_id, day))",
             "CREATE INDEX usage_visits_day ON usage_visits(day)",
         }},
        {9,
         {
             // One row per player of the mini-game: the best score and when it was first reached
             // (the earlier of two equal bests ranks first), and the last accepted upload, so that
             // uploads come no faster than rounds can end and a resent upload counts once.
             "CREATE TABLE minigame_scores ("
             " user_id BIGINT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,"
             " best_score BIGINT NOT NULL,"
             " best_at BIGINT NOT NULL,"
             " last_payload TEXT NOT NULL,"
             " last_upload_at BIGINT NOT NULL)",
             "CREATE INDEX minigame_scores_rank ON minigame_scores(best_score DESC, best_at, user_id)",
         }},
    };
    return steps;
}

std::string dialectSql(const char* statement, SqlDialect dialect) {
    std::string sql = statement;
    const std::string id = dialect == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                         : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    for (auto at = sql.find("{id}"); at != std::string::npos; at = sql.find("{id}", at + id.size())) {
        sql.replace(at, 4, id);
    }
    return sql;
}

int schemaVersion(Sql& sql) {
    auto row = sql.runOne("SELECT MAX(version) FROM schema_version");
    return row ? int(row->integer(0)) : 0;
}

int migrate(Store& store) {
    store.run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT PRIMARY KEY, applied_at BIGINT NOT NULL)");
    int reached = 0;
    store.transaction([&](Sql& tx) {
        // Two servers starting on one PostgreSQL database take turns here (SQLite's BEGIN IMMEDIATE
        // already serialises them).
        if (store.dialect() == SqlDialect::Postgres) tx.run("LOCK TABLE schema_version IN EXCLUSIVE MODE");
        reached = schemaVersion(tx);
        const int known = migrations().empty() ? 0 : migrations().back().version;
        if (reached > known) {
            Log::Warn("database schema version " + std::to_string(reached) + " is newer than this kampus-api (" +
                      std::to_string(known) + ")");
        }
        for (const auto& step : migrations()) {
            if (step.version <= reached) continue;
            for (const char* statement : step.statements) tx.run(dialectSql(statement, store.dialect()));
            tx.run("INSERT INTO schema_version (version, applied_at) VALUES (?, ?)",
                   {std::int64_t(step.version), SystemClock().unixSeconds()});
            reached = step.version;
        }
    });
    return reached;
}

}  // namespace kampus::api
