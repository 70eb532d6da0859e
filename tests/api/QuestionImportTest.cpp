// Question files as the import reads them, format by format: what becomes a question (texts,
// options a to e, the correct letter) and what is refused, with the reason and the question's
// number and text in the message. A refused question leaves nothing to write for the whole file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "api/quiz/import/QuestionFile.h"
#include "protocol/Quiz.h"

namespace kampus::test {
namespace {

using ::testing::HasSubstr;
using api::QuestionFormat;

// One question as the import should give it. Options stand in file order, and correct is the
// letter of the slot: 'a' for options[0], 'c' for options[2]. A question with two options leaves
// the other three slots empty, and those are compared as well.
struct Expected {
    std::string soal;
    std::array<std::string, 5> options;
    char correct = 'a';
    // Path of the question's own picture, empty when it has none. Pictures in options stay inside
    // the option text behind a #gambar# marker.
    std::string picture = "";
};

// A file that imports, and what it gives.
struct Good {
    const char* name;
    std::string file;
    std::vector<Expected> questions;
};

// A file that is refused: `number` is the first refused question (0: the file as a whole), and
// `text` must stand in the message that names it.
struct Bad {
    const char* name;
    std::string file;
    // Counts from 1 and skips category entries, so a bad question behind a category and one good
    // question is number 2.
    std::size_t number;
    std::string text;
};

// The transparent comparison lets count() take the string_view the reader passes, without building
// a string for each lookup.
const std::set<std::string, std::less<>> kBucketFiles = {"quis/soal.png", "quis/opsi.jpg"};

// Reads a file with a fake bucket that holds just the two paths above. The lookup is by exact
// text, so neither "../kampus.db" nor "quis/hilang.png" is found. The limit is a parameter so that
// a test can reach it with three questions instead of a huge file.
api::QuestionFile read(std::string_view file, std::size_t maxQuestions = api::kMaxImportQuestions) {
    return api::readQuestionFile(
        file, [](std::string_view path) { return kBucketFiles.count(path) > 0; }, maxQuestions);
}

// Checks one accepted file completely. An ASSERT in here leaves only this helper, so the caller's
// loop goes on with its next case.
void expectImports(const Good& c, QuestionFormat format) {
    SCOPED_TRACE(c.name);
    const auto file = read(c.file);
    EXPECT_EQ(file.format, format);
    EXPECT_EQ(file.problem, "");
    // Reported before the size check below, which would otherwise end the case with two numbers
    // and no reason.
    for (const auto& refused : file.refused) ADD_FAILURE() << api::describe(refused);
    // Guards the indexing in the loop.
    ASSERT_EQ(file.questions.size(), c.questions.size());
    EXPECT_TRUE(file.importable());
    for (std::size_t i = 0; i < c.questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const auto& got = file.questions[i];
        const auto& want = c.questions[i];
        EXPECT_EQ(got.soal, want.soal);
        // All five slots are compared, so an option too many is noticed as well as a missing one.
        for (std::size_t o = 0; o < 5; ++o) EXPECT_EQ(got.options[o], want.options[o]) << "option " << o;
        EXPECT_EQ(got.correct, want.correct);
        EXPECT_EQ(got.picturePath, want.picture);
    }
}

// Checks one refused file. A fault of the file as a whole is told in problem, a fault of a
// question in refused, and number selects which of the two is examined.
void expectRefused(const Bad& c, QuestionFormat format) {
    SCOPED_TRACE(c.name);
    const auto file = read(c.file);
    EXPECT_EQ(file.format, format);
    EXPECT_FALSE(file.importable());
    // Holds for good questions too: when the second of two is refused, the first must not be left
    // in the list.
    EXPECT_TRUE(file.questions.empty()) << "a refused file must leave nothing to write";
    if (c.number == 0) {
        EXPECT_THAT(file.problem, HasSubstr(c.text));
        return;
    }
    // A refused question must not be reported as a fault of the whole file as well.
    EXPECT_EQ(file.problem, "");
    // Calling front() on an empty vector is undefined, so the case has to stop here.
    ASSERT_FALSE(file.refused.empty());
    EXPECT_EQ(file.refused.front().number, c.number);
    // The text is matched against the full message from describe(), so a case can also check the
    // number and the quoted question in front of the reason.
    EXPECT_THAT(api::describe(file.refused.front()), HasSubstr(c.text));
}

TEST(QuestionImportTest, TheFormatIsToldByContentNotByName) {
    // A byte order mark and white space before the first sign do not hide the format. A brace
    // further on does not make a file JSON: the one that opens with a comment line is GIFT, and so
    // is whatever fits neither other format, even an empty file.
    const std::pair<std::string, QuestionFormat> cases[] = {
        {"{\"questions\":[]}", QuestionFormat::Json},
        {"\xEF\xBB\xBF \n {\"questions\":[]}", QuestionFormat::Json},
        {"<?xml version=\"1.0\"?><quiz/>", QuestionFormat::MoodleXml},
        {"\xEF\xBB\xBF<quiz/>", QuestionFormat::MoodleXml},
        {"\xFF\xFE<\0q\0", QuestionFormat::MoodleXml},
        {"::Judul:: Soal {=a ~b}", QuestionFormat::Gift},
        {"// komentar\n{ bukan JSON }", QuestionFormat::Gift},
        {"", QuestionFormat::Gift},
    };
    for (const auto& [bytes, format] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(api::detectFormat(bytes), format);
    }
}

TEST(QuestionImportTest, GiftMultipleChoiceQuestionsImport) {
    // The expected texts show what the reader takes away. Titles, comment lines, categories and
    // feedback behind an unescaped # vanish, while an escaped \# stays as a plain sign. Lines are
    // trimmed but their breaks remain, so "  Baris satu\n  baris dua" gives "Baris satu\nbaris
    // dua". An answer block with text behind it leaves "_____" in its place. Each = marks the
    // right slot: {~satu ~dua =tiga ~empat ~lima} gives 'c'.
    const Good cases[] = {
        {"title and one right answer",
         "::Ibu kota:: Ibu kota Indonesia adalah? { =Jakarta ~Bandung ~Surabaya }",
         {{"Ibu kota Indonesia adalah?", {"Jakarta", "Bandung", "Surabaya", "", ""}, 'a'}}},
        {"the right answer in any place, five options",
         "Pilih c {~satu ~dua =tiga ~empat ~lima}",
         {{"Pilih c", {"satu", "dua", "tiga", "empat", "lima"}, 'c'}}},
        {"escapes",
         "Apa arti \\= dan \\{ \\}? {=sama dengan \\~ kira-kira ~titik\\: dua ~pagar \\# ~garis \\\\ miring}",
         {{"Apa arti = dan { }?", {"sama dengan ~ kira-kira", "titik: dua", "pagar #", "garis \\ miring", ""}, 'a'}}},
        {"comments, categories and blank lines between questions",
         "// bank soal bab 1\n$CATEGORY: $course$/Bab 1\n\n::A:: Satu {=1 ~2}\n\n\n// yang kedua\n::B:: Dua {~1 =2}\n",
         {{"Satu", {"1", "2", "", "", ""}, 'a'}, {"Dua", {"1", "2", "", "", ""}, 'b'}}},
        {"a question over several lines with feedback",
         "::M::\n  Baris satu\n  baris dua\n{\n  =benar # bagus\n  ~salah # kurang tepat\n  ####umpan balik umum\n}",
         {{"Baris satu\nbaris dua", {"benar", "salah", "", "", ""}, 'a'}}},
        {"a comment line inside a question does not split it",
         "Soal panjang\n// catatan dosen\n{=ya ~tidak}",
         {{"Soal panjang", {"ya", "tidak", "", "", ""}, 'a'}}},
        {"a missing-word question shows its gap",
         "Bendera Indonesia berwarna {~biru =merah} dan putih.",
         {{"Bendera Indonesia berwarna _____ dan putih.", {"biru", "merah", "", "", ""}, 'b'}}},
        {"full and zero weights are plain right and wrong",
         "Q {=%100%ya ~%0%tidak}",
         {{"Q", {"ya", "tidak", "", "", ""}, 'a'}}},
        {"html text becomes plain text",
         "[html]<p>Apa <b>ini</b>&nbsp;&amp; itu?</p> {=<i>itu</i> ~bukan}",
         {{"Apa ini & itu?", {"itu", "bukan", "", "", ""}, 'a'}}},
        {"CRLF line ends and a byte order mark",
         "\xEF\xBB\xBF::A::Satu\r\n{=a\r\n~b}\r\n\r\n::B::Dua {=c ~d}\r\n",
         {{"Satu", {"a", "b", "", "", ""}, 'a'}, {"Dua", {"c", "d", "", "", ""}, 'a'}}},
        {"\\n is a line break", "Dua\\nbaris {=a ~b}", {{"Dua\nbaris", {"a", "b", "", "", ""}, 'a'}}},
        {"a picture marker (its # escaped) naming a bucket file",
         "Gambar mana? {=\\#gambar\\#quis/opsi.jpg ~tidak ada}",
         {{"Gambar mana?", {"#gambar#quis/opsi.jpg", "tidak ada", "", "", ""}, 'a'}}},
    };
    for (const auto& c : cases) expectImports(c, QuestionFormat::Gift);
}

TEST(QuestionImportTest, GiftQuestionsThatAreNotOneRightAmongFiveAreRefusedByQuestion) {
    // Several kinds differ only by their signs, so their reasons must not be mixed up. {=a =b ~c}
    // has a wrong option and counts as two right answers, while {=Soekarno =Sukarno} has none and
    // is a short answer. Matching also holds two = signs, but its arrows decide. In the long
    // question the message cuts the text after "yang" and adds an ellipsis, written here as its
    // three UTF-8 bytes. Number 0 marks faults found for the whole file, such as broken UTF-8 or
    // no question at all.
    const Bad cases[] = {
        {"several right answers", "Pilih {=a =b ~c}", 1, "2 jawaban benar"},
        {"true/false", "Bumi itu bulat {T}", 1, "benar/salah"},
        {"true/false with feedback", "Bumi itu datar {FALSE#betul, datar itu salah}", 1, "benar/salah"},
        {"numeric", "Berapa 1+2? {#3:0}", 1, "numerik"},
        {"short answer", "Siapa presiden pertama? {=Soekarno =Sukarno}", 1, "jawaban singkat"},
        {"missing braces", "Soal tanpa jawaban", 1, "Soal 1 (\"Soal tanpa jawaban\"): tidak ada blok jawaban"},
        {"unclosed brace", "Soal {=a ~b", 1, "tidak ditutup"},
        {"essay", "Tulis esai {}", 1, "esai"},
        {"matching", "Jodohkan {=kucing -> meong =anjing -> guk ~x}", 1, "menjodohkan"},
        {"partial weights", "Pilih {~%50%a ~%50%b ~c}", 1, "nilai sebagian (%50%)"},
        {"penalty weights", "Pilih {=a ~%-25%b}", 1, "nilai sebagian (%-25%)"},
        {"six options", "Pilih {=1 ~2 ~3 ~4 ~5 ~6}", 1, "6 pilihan"},
        {"no right answer", "Pilih {~a ~b}", 1, "tidak ada jawaban benar"},
        {"an empty option", "Pilih {=a ~ }", 1, "pilihan b kosong"},
        {"two answer blocks", "Satu {=a ~b} dua {=c ~d}", 1, "lebih dari satu blok"},
        {"unclosed title", "::Judul Soal {=a ~b}", 1, "judul"},
        {"the bad one is named by number and text",
         "Satu {=a ~b}\n\nIbu kota negara Republik Indonesia yang baru di Kalimantan {=a =b ~c}",
         2, "Soal 2 (\"Ibu kota negara Republik Indonesia yang\xE2\x80\xA6\"): ada 2 jawaban benar"},
        {"a picture outside the bucket", "Gambar? {=\\#gambar\\#../kampus.db ~b}", 1, "gambar pilihan a"},
        {"not UTF-8", "Soal \xC3( {=a ~b}", 0, "UTF-8"},
        {"only comments", "// belum ada soal\n$CATEGORY: x\n", 0, "tidak berisi soal"},
    };
    for (const auto& c : cases) expectRefused(c, QuestionFormat::Gift);
}

// The declaration line is repeated in the entity expansion case, which cuts it off by its length
// to put a DOCTYPE in front of the quiz element. Changing it here means changing it there.
std::string quiz(const std::string& questions) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>" + questions + "</quiz>"; }

// Text and answers go in unescaped, so a case must write &lt; or CDATA itself, and can also put in
// broken or hostile markup. The name element is the same in each question: messages quote the
// question text instead, as in Soal 1 ("Pilih").
std::string multichoice(const std::string& text, const std::string& answers, const std::string& format = "html") {
    return "<question type=\"multichoice\"><name><text>Nama</text></name><questiontext format=\"" + format +
           "\"><text>" + text + "</text></questiontext><single>true</single>" + answers + "</question>";
}

// The fraction is a string so that "100", "100.0000000" and "50" reach the reader as written. Each
// answer also carries a feedback text, which would spoil the exact comparison if it leaked into an
// option.
std::string answer(const std::string& fraction, const std::string& text, const std::string& format = "html") {
    return "<answer fraction=\"" + fraction + "\" format=\"" + format + "\"><text>" + text +
           "</text><feedback format=\"html\"><text>umpan balik</text></feedback></answer>";
}

// The shortest valid answer list, for cases where the fault lies elsewhere.
std::string two() { return answer("100", "a") + answer("0", "b"); }

TEST(QuestionImportTest, MoodleXmlMultipleChoiceQuestionsImport) {
    // Html text is decoded twice, first by XML and then as HTML: "&amp;lt;" becomes "&lt;" and
    // then "<", and "&amp;#65;" ends as "A". An unknown name such as "&bogus;" stays as it is.
    // Plain text is decoded once, so "a &lt;b&gt;" keeps its "<b>" where html would drop the tag.
    // Runs of spaces in html shrink to one. One expected literal is split before its A because a
    // hex escape would otherwise take that letter as a further digit.
    const Good cases[] = {
        {"one question, the right answer third",
         quiz(multichoice("Ibu kota Jawa Barat?", answer("0", "Semarang") + answer("0", "Surabaya") +
                                                      answer("100", "Bandung") + answer("0", "Malang"))),
         {{"Ibu kota Jawa Barat?", {"Semarang", "Surabaya", "Bandung", "Malang", ""}, 'c'}}},
        {"html text, escaped",
         quiz(multichoice("&lt;p&gt;Apa &amp;amp; &lt;b&gt;itu&lt;/b&gt;?&lt;/p&gt;&lt;p&gt;Baris dua&lt;br&gt;tiga&lt;/p&gt;",
                          answer("100", "&lt;p&gt;ya&lt;/p&gt;") + answer("0", "tidak"))),
         {{"Apa & itu?\nBaris dua\ntiga", {"ya", "tidak", "", "", ""}, 'a'}}},
        {"html text in CDATA",
         quiz(multichoice("<![CDATA[<p>Ibu kota <b>Jawa</b>   Barat?</p>]]>",
                          answer("0", "<![CDATA[<span>Semarang</span>]]>") + answer("100", "Bandung"))),
         {{"Ibu kota Jawa Barat?", {"Semarang", "Bandung", "", "", ""}, 'b'}}},
        {"entities in plain text",
         quiz(multichoice("1 &lt; 2 &amp;&amp; 3 &gt; 2 caf&#233; &#x263A;", answer("100", "a &lt;b&gt;", "plain_text") +
                                                                            answer("0", "c", "plain_text"),
                          "plain_text")),
         {{"1 < 2 && 3 > 2 caf\xC3\xA9 \xE2\x98\xBA", {"a <b>", "c", "", "", ""}, 'a'}}},
        {"a '<' that opens no tag and '&' that starts no reference stay",
         quiz(multichoice("&lt;p&gt;x &amp;lt; y &amp;&amp; a&lt;b &amp;copy;&amp;#65;&amp;bogus; z", two())),
         {{"x < y && a<b \xC2\xA9" "A&bogus; z", {"a", "b", "", "", ""}, 'a'}}},
        {"five options, the right one last",
         quiz(multichoice("Lima?", answer("0", "1") + answer("0", "2") + answer("0", "3") + answer("0", "4") +
                                       answer("100", "5"))),
         {{"Lima?", {"1", "2", "3", "4", "5"}, 'e'}}},
        {"categories are skipped, fractions in long form",
         quiz("<question type=\"category\"><category><text>$course$/Bab 1</text></category></question>" +
              multichoice("Satu?", answer("0.0000000", "x") + answer("100.0000000", "y")) +
              "<question type=\"category\"><category><text>$course$/Bab 2</text></category></question>" +
              multichoice("Dua?", answer("100", "p") + answer("0", "q"))),
         {{"Satu?", {"x", "y", "", "", ""}, 'b'}, {"Dua?", {"p", "q", "", "", ""}, 'a'}}},
    };
    for (const auto& c : cases) expectImports(c, QuestionFormat::MoodleXml);
}

TEST(QuestionImportTest, MoodleXmlThatDoesNotFitIsRefusedAndNothingOutsideTheFileIsRead) {
    // The call is fully qualified because the new variable is already in scope in its own
    // initializer, where a plain two would mean the unfinished string.
    const std::string two = ::kampus::test::two();
    std::string deep = "<quiz>";
    // None of the 40 elements is closed, yet the message must speak of depth. The reader therefore
    // has to stop on the way down, before it reaches the missing end tags.
    for (int i = 0; i < 40; ++i) deep += "<a>";
    // The malformed case keeps 60 characters: 39 of the declaration line, 6 of <quiz> and 15 of
    // the question tag, which breaks off right after "type=". In the expansion case each level
    // repeats the one below ten times, so &lol3; would grow to 10 * 10 * 10 = 1000 copies of
    // "lol". Both entity cases are refused for the DOCTYPE itself, whatever it declares.
    const Bad cases[] = {
        {"nested too deep", deep, 0, "terlalu dalam"},
        {"several right answers", quiz(multichoice("Pilih", answer("100", "a") + answer("100", "b") + answer("0", "c"))),
         1, "Soal 1 (\"Pilih\"): ada 2 jawaban benar"},
        {"partial fractions", quiz(multichoice("Pilih", answer("50", "a") + answer("50", "b"))), 1,
         "nilai sebagian (fraction=\"50\")"},
        {"truefalse", quiz("<question type=\"truefalse\"><questiontext format=\"html\"><text>Bumi bulat</text>"
                           "</questiontext></question>"),
         1, "Soal 1 (\"Bumi bulat\"): soal benar/salah"},
        {"shortanswer", quiz("<question type=\"shortanswer\"><questiontext><text>Siapa</text></questiontext>"
                             "<answer fraction=\"100\"><text>Budi</text></answer></question>"),
         1, "jawaban singkat"},
        {"description", quiz("<question type=\"description\"><questiontext><text>Bacaan</text></questiontext></question>"),
         1, "deskripsi"},
        {"six options", quiz(multichoice("Enam", two + answer("0", "c") + answer("0", "d") + answer("0", "e") +
                                                 answer("0", "f"))),
         1, "6 pilihan"},
        {"categories are not counted",
         quiz("<question type=\"category\"><category><text>x</text></category></question>" +
              multichoice("Satu", two) + multichoice("Dua", answer("0", "a") + answer("0", "b"))),
         2, "Soal 2 (\"Dua\"): tidak ada jawaban benar"},
        {"malformed XML", quiz(multichoice("Satu", two)).substr(0, 60) + "</quiz>", 0, "XML tidak valid (baris"},
        {"another root element", "<soal><question type=\"multichoice\"/></soal>", 0, "<quiz>"},
        {"an entity expansion bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
         "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
         "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
         "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>" +
             quiz(multichoice("&lol3;", two)).substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size()),
         0, "DOCTYPE"},
        {"an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE quiz [<!ENTITY rahasia SYSTEM \"file:///etc/passwd\">]><quiz>" +
             multichoice("&rahasia;", two, "plain_text") + "</quiz>",
         0, "DOCTYPE"},
    };
    for (const auto& c : cases) expectRefused(c, QuestionFormat::MoodleXml);

    // Neither the bomb nor the outside file ever reaches a message.
    for (const auto& c : cases) {
        // Read again because expectRefused() keeps its result to itself and checks only that the
        // wanted text is present, not that others are absent.
        const auto file = read(c.file);
        // In the file a ";&" stands between the references, so "lollol" can appear only if an
        // entity was expanded.
        EXPECT_THAT(file.problem, ::testing::Not(HasSubstr("lollol"))) << c.name;
        // The usual start of a Unix password file, which would show that the external entity had
        // been loaded.
        EXPECT_THAT(file.problem, ::testing::Not(HasSubstr("root:"))) << c.name;
    }
}

// Fills the fields by position, so the values must keep the order of the struct: id, text, five
// options, correct letter, picture. The options are the same in each question, which keeps the
// expected lists short.
protocol::SoalJawabanQuis soal(std::string id, std::string text, std::string correct, std::string picture = "") {
    return {std::move(id), std::move(text), "satu", "dua", "tiga", "empat", "lima", std::move(correct), std::move(picture)};
}

// Our export, as the authoring screen writes it.
std::string exported(const std::vector<protocol::SoalJawabanQuis>& questions) {
    protocol::ListSoalQuisResponse envelope;
    envelope.questions = questions;
    // Encoding the protocol's own message type ties these tests to the real field names instead of
    // a hand-written copy of them.
    return record::encode(envelope);
}

// One exported question with `field` replaced by raw JSON `value` (or left out when empty).
std::string withField(const std::string& field, const std::string& value) {
    // The id, text and letter used here return in the expectations: "Soal" in the messages and 'a'
    // as the correct letter.
    auto json = record::Json::parse(exported({soal("7", "Soal", "a")}));
    auto& q = json["questions"][0];
    // An empty value removes the key, which is not the same input as null; a case that wants null
    // passes the word "null".
    if (value.empty()) {
        q.erase(field);
    } else {
        // The value is JSON text, so a string brings its own quotes: "\"f\"" stores the letter f,
        // while "5" stores a number and serves as a wrong type.
        q[field] = record::Json::parse(value);
    }
    return json.dump();
}

TEST(QuestionImportTest, OurJsonExportImportsAsItWasExported) {
    auto marked = soal("12", "Gambar mana?", "e", "quis/soal.png");
    // The words behind the path must survive in the option text, although only the path names a
    // file in the bucket.
    marked.jawaban2 = "#gambar#quis/opsi.jpg keterangan";
    auto extra = record::Json::parse(exported({soal("1", "Tambahan", "b")}));
    // Unknown keys are added both beside the list and inside a question, since each level is read
    // separately.
    extra["versi"] = 2;
    extra["questions"][0]["catatan"] = "tidak dipakai";
    // Unlike GIFT, where lines are trimmed, our own export must come back byte for byte, with
    // leading spaces, tabs and trailing blanks. A marker counts as a picture only when a path
    // follows, so "#gambar# " is kept as ordinary text. The id plays no part in the result and may
    // be missing or even a list.
    const Good cases[] = {
        {"a round trip of two questions, pictures and all",
         exported({soal("3", "Ibu kota?", "c"), marked}),
         {{"Ibu kota?", {"satu", "dua", "tiga", "empat", "lima"}, 'c'},
          {"Gambar mana?", {"satu", "#gambar#quis/opsi.jpg keterangan", "tiga", "empat", "lima"}, 'e', "quis/soal.png"}}},
        {"fields we do not know are ignored", extra.dump(), {{"Tambahan", {"satu", "dua", "tiga", "empat", "lima"}, 'b'}}},
        {"the id may be missing", withField("id", ""), {{"Soal", {"satu", "dua", "tiga", "empat", "lima"}, 'a'}}},
        {"the id may be of any type", withField("id", "[1,2]"), {{"Soal", {"satu", "dua", "tiga", "empat", "lima"}, 'a'}}},
        {"a marker without a path is plain text", withField("jawaban1", "\"#gambar# \""),
         {{"Soal", {"#gambar# ", "dua", "tiga", "empat", "lima"}, 'a'}}},
        {"texts are kept exactly", exported({soal("1", "  Spasi\n\ttetap ", "a")}),
         {{"  Spasi\n\ttetap ", {"satu", "dua", "tiga", "empat", "lima"}, 'a'}}},
    };
    for (const auto& c : cases) expectImports(c, QuestionFormat::Json);
}

TEST(QuestionImportTest, JsonThatIsNotOurExportIsRefusedNamingTheQuestion) {
    // A syntax error is a fault of the whole file, so its number is 0 even where the message
    // points to Soal 2. A null field counts as missing, while a number in its place is reported as
    // the wrong type. The NUL is written as a JSON escape and exists only after parsing. The case
    // with a bare 7 puts a valid question in front, so the refusal must carry number 2.
    const Bad cases[] = {
        {"bad JSON inside the second question",
         R"({"questions":[{"soal":"Satu","jawaban1":"a"},{"soal":"Dua","jawaban1": }]})", 0,
         "JSON tidak valid di Soal 2 (\"Dua\")"},
        {"bad JSON outside the questions", R"({"result": )", 0, "JSON tidak valid: "},
        {"a missing field", withField("jawaban3", ""), 1, "Soal 1 (\"Soal\"): kolom tidak ada: jawaban3"},
        {"several missing fields", withField("link_gambar", "null"), 1, "kolom tidak ada: link_gambar"},
        {"a field of another type", withField("soal", "5"), 1, "kolom harus berupa teks: soal"},
        {"letter f", withField("jawabanbenar", "\"f\""), 1, "jawabanbenar \"f\" bukan satu huruf a sampai e"},
        {"two letters", withField("jawabanbenar", "\"ab\""), 1, "jawabanbenar \"ab\""},
        {"upper case", withField("jawabanbenar", "\"A\""), 1, "jawabanbenar \"A\""},
        {"a ../ picture path", withField("link_gambar", "\"../kampus.db\""), 1, "gambar soal \"../kampus.db\""},
        {"an absolute picture path", withField("link_gambar", "\"/etc/passwd\""), 1, "gambar soal \"/etc/passwd\""},
        {"a picture not in the bucket", withField("link_gambar", "\"quis/hilang.png\""), 1, "quis/hilang.png"},
        {"an option marker outside the bucket", withField("jawaban4", "\"#gambar#../../x.png\""), 1,
         "gambar pilihan d \"../../x.png\""},
        {"blank text", withField("soal", "\" \""), 1, "Soal tidak boleh kosong"},
        {"a NUL", withField("jawaban2", "\"a\\u0000b\""), 1, "NUL"},
        {"a question that is not an object",
         R"({"questions":[)" + record::Json::parse(exported({soal("1", "Satu", "a")}))["questions"][0].dump() + ",7]}", 2,
         "Soal 2: bukan objek soal"},
        {"no questions list", R"({"result":"","message":""})", 0, "bukan ekspor soal"},
        {"questions that are not a list", R"({"questions":{}})", 0, "bukan ekspor soal"},
        {"an empty list", exported({}), 0, "tidak berisi soal"},
    };
    for (const auto& c : cases) expectRefused(c, QuestionFormat::Json);
}

TEST(QuestionImportTest, AFileWithMoreQuestionsThanTheLimitIsRefusedWhole) {
    // The same bytes are read with both limits, so only the limit can make the difference.
    const auto three = exported({soal("1", "a", "a"), soal("2", "b", "b"), soal("3", "c", "c")});
    // The limit is inclusive: three questions pass with a limit of 3 and fail with 2.
    EXPECT_TRUE(read(three, 3).importable());
    const auto file = read(three, 2);
    EXPECT_FALSE(file.importable());
    // The message gives both the number found and the number allowed.
    EXPECT_THAT(file.problem, HasSubstr("3 soal; paling banyak 2"));
}

TEST(QuestionImportTest, EveryRefusedQuestionIsListedInFileOrder) {
    // The middle question is valid but still takes its number, so the refused ones are 1 and 3 and
    // not 1 and 2.
    const auto file = read("Satu {=a =b ~c}\n\nDua {=a ~b}\n\nTiga {T}\n");
    // Stops the test before refused[1] is read from a shorter list.
    ASSERT_EQ(file.refused.size(), 2u);
    EXPECT_EQ(file.refused[0].number, 1u);
    EXPECT_EQ(file.refused[1].number, 3u);
    // Compared as a whole, so this line fixes the complete wording of a message, where the tables
    // above check only parts.
    EXPECT_EQ(api::describe(file.refused[1]), "Soal 3 (\"Tiga\"): soal benar/salah tidak didukung");
    // The valid second question is dropped along with the refused ones.
    EXPECT_TRUE(file.questions.empty());
}

}  // namespace
}  // namespace kampus::test
