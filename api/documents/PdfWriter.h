// Writes simple PDF documents on the server: pages of positioned UTF-8 text, lines and filled
// rectangles, fonts embedded. Used for the certificate and for the demo material.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kampus::api::documents {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
};

enum class Align { Left, Centre, Right };

class PdfWriter {
public:
    // Every page of the document has this size in points (A4 landscape: 842 x 595).
    PdfWriter(double widthPoints, double heightPoints);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Starts a new page; drawing before the first call starts one too.
    void newPage();
    // Text with its baseline at y (points from the top edge); x is the left edge, centre or right
    // edge as `align` says. Ill-formed UTF-8 prints as U+FFFD.
    void text(double x, double y, const std::string& utf8, double sizePoints, Align align = Align::Left,
              bool bold = false, Rgb colour = {});
    void line(double x0, double y0, double x1, double y1, double widthPoints, Rgb colour = {});
    void rectangle(double x, double y, double width, double height, Rgb fill);

    // Ends the document and returns its bytes; the writer takes no more drawing afterwards.
    // Empty (and a log line) when called again or when the document could not be written.
    std::vector<std::uint8_t> finish();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace kampus::api::documents
