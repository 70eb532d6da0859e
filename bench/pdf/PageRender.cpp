// What a page turn of the material viewer costs: one A4 page of text and shapes rasterised to
// 1920 x 1080 RGBA by our rasteriser, against the poppler command-line renderer (pdftoppm) drawing
// the same page to the same pixel size. pdftoppm also pays its process start, the document's
// loading and its image encoding, so it runs three ways: to a PNG file, to PPM on /dev/null (no
// compression), and with -v alone (process start only).
//   bench_pdf [--runs N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "api/documents/PdfWriter.h"
#include "platform/log/Log.h"
#include "platform/pdf/PageRaster.h"
#include "platform/pdf/PdfDocument.h"

extern char** environ;

namespace {

using namespace kampus;
using api::documents::Align;
using api::documents::PdfWriter;

constexpr int kWidth = 1920, kHeight = 1080;

// A page of class material: a coloured header band, a title, a dozen paragraphs of body text,
// a table of ruled lines and a few filled boxes.
std::vector<std::uint8_t> representativePage() {
    PdfWriter writer(595, 842);
    writer.rectangle(0, 0, 595, 90, {0.12, 0.3, 0.55});
    writer.text(297.5, 55, "Pertemuan 3: Struktur Data Dasar", 22, Align::Centre, true, {1, 1, 1});
    const std::string sentence =
        "Larik menyimpan elemen berurutan di memori sehingga akses acak berjalan dalam waktu tetap; ";
    double y = 125;
    for (int paragraph = 0; paragraph < 4; ++paragraph) {
        writer.text(50, y, "Bagian " + std::to_string(paragraph + 1) + ". Larik dan daftar berantai", 13, Align::Left, true);
        y += 20;
        for (int line = 0; line < 6; ++line, y += 14) {
            writer.text(50, y, sentence.substr(size_t(line * 7) % 30) + "José Ñúñez", 10);
        }
        y += 12;
    }
    for (int row = 0; row <= 6; ++row) writer.line(50, 560 + row * 22, 545, 560 + row * 22, 0.8);
    for (int col = 0; col <= 4; ++col) writer.line(50 + col * 123.75, 560, 50 + col * 123.75, 692, 0.8);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            writer.text(56 + col * 123.75, 575 + row * 22, "Sel " + std::to_string(row) + "," + std::to_string(col), 9);
        }
    }
    writer.rectangle(50, 720, 150, 80, {0.9, 0.3, 0.2});
    writer.rectangle(222, 720, 150, 80, {0.2, 0.7, 0.3});
    writer.rectangle(395, 720, 150, 80, {0.95, 0.8, 0.1});
    writer.text(545, 825, "Halaman 1", 9, Align::Right);
    return writer.finish();
}

double millisOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median time of each piece of work over `runs` rounds (after one warm-up round). The pieces
// take turns within a round, so a change in the machine's load touches them all alike.
std::vector<double> medianMillis(int runs, const std::vector<std::function<void()>>& works) {
    for (const auto& work : works) work();
    std::vector<std::vector<double>> times(works.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t w = 0; w < works.size(); ++w) times[w].push_back(millisOf(works[w]));
    }
    std::vector<double> medians;
    for (auto& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

// Runs a program with its output on /dev/null; false when it cannot start or fails.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    Log::setQuiet(true);
    const std::vector<std::uint8_t> bytes = representativePage();
    const auto folder = std::filesystem::temp_directory_path() / ("bench_pdf_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string pdfPath = (folder / "page.pdf").string();
    std::ofstream(pdfPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    const std::vector<std::string> scaled = {"pdftoppm", "-f", "1", "-l", "1", "-scale-to-x", std::to_string(kWidth),
                                             "-scale-to-y", std::to_string(kHeight), "-singlefile"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = scaled;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const auto png = with({"-png", pdfPath, (folder / "out").string()});
    const auto ppm = with({pdfPath});  // no file root: PPM on stdout, which is /dev/null
    if (!run(png)) {
        std::fprintf(stderr, "bench_pdf: pdftoppm did not run (Debian package poppler-utils)\n");
        return 1;
    }

    const auto document = pdf::PdfDocument::fromBytes(bytes);
    bool drawn = true, ran = true;
    const std::vector<double> ms = medianMillis(
        runs, {
                  [&] { drawn &= pdf::rasterisePage(*document, 0, kWidth, kHeight).has_value(); },
                  [&] { drawn &= pdf::rasterisePage(*pdf::PdfDocument::fromBytes(bytes), 0, kWidth, kHeight).has_value(); },
                  [&] { ran &= run(png); },
                  [&] { ran &= run(ppm); },
                  [&] { ran &= run({"pdftoppm", "-v"}); },
              });
    std::filesystem::remove_all(folder);
    if (!drawn || !ran) {
        std::fprintf(stderr, "bench_pdf: %s\n", drawn ? "a pdftoppm run failed" : "our renderer did not draw the page");
        return 1;
    }
    std::printf("one A4 page of text and shapes at %d x %d pixels, median of %d runs\n", kWidth, kHeight, runs);
    std::printf("%-44s %10s %22s\n", "", "ms", "/ ours (above 1: slower)");
    auto row = [&](const char* name, double millis) {
        std::printf("%-44s %10.2f %22.2f\n", name, millis, millis / ms[0]);
    };
    row("ours: rasterise to RGBA (document open)", ms[0]);
    row("ours: open the document and rasterise", ms[1]);
    row("pdftoppm -png to a file", ms[2]);
    row("pdftoppm PPM to /dev/null", ms[3]);
    row("pdftoppm -v (process start only)", ms[4]);
    row("pdftoppm PPM minus its process start", ms[3] - ms[4]);
    return 0;
}
