// Rendering figure files with the tools their users have: poppler, librsvg, Chromium, TeX.
#include "files/render_checks.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace kaldervine::testing {
namespace {

// Grey runs from 0, black, to 255, white. A pixel counts as ink when it is below this level, so
// 199 is ink, while 200 and the paler fringes of smoothed edges are not.
constexpr int kInkLevel = 200;

// A PGM file ("P5", width, height, largest grey, bytes) as pdftoppm -gray writes it.
GreyPicture readPgm(const std::filesystem::path& path) {
    GreyPicture picture;
    std::istringstream in(readWholeFile(path));
    std::string magic;
    int largest = 0;
    in >> magic >> picture.columns >> picture.rows >> largest;
    // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
    // general would also swallow leading pixels whose values happen to be whitespace codes.
    in.get();
    if (magic != "P5" || picture.columns <= 0 || picture.rows <= 0) return {};
    picture.grey.resize(static_cast<std::size_t>(picture.columns) * picture.rows);
    in.read(reinterpret_cast<char*>(picture.grey.data()),
            static_cast<std::streamsize>(picture.grey.size()));
    // A file shorter than its header promises makes the read fail and gives the empty picture,
    // which callers recognise by its zero columns.
    return in ? picture : GreyPicture{};
}

// Keeps the top left corner. The sizes are limited to those of the picture, so a smaller picture
// comes back whole and no row is read past its end.
GreyPicture cropped(const GreyPicture& picture, int columns, int rows) {
    GreyPicture part;
    part.columns = std::min(columns, picture.columns);
    part.rows = std::min(rows, picture.rows);
    for (int y = 0; y < part.rows; ++y) {
        const auto row = picture.grey.begin() + static_cast<std::ptrdiff_t>(y) * picture.columns;
        part.grey.insert(part.grey.end(), row, row + part.columns);
    }
    return part;
}

// The number starts after the name, the equals sign and the quote, hence the 2. Conversion stops
// at the first character that is not part of a number, so "432pt" gives 432 and the unit is not
// looked at. A missing attribute gives 0, which svgSize rejects.
double attributePoints(const std::string& bytes, const std::string& name) {
    const std::size_t at = bytes.find(name + "=\"");
    if (at == std::string::npos) return 0.0;
    return std::atof(bytes.c_str() + at + name.size() + 2);
}

// One-line paragraphs that leave about 70 points at the foot of the first page: 48 of plain
// TeX's (8.9 inches high, 12-point lines), 40 of LaTeX's article (about 550 points).
std::string filler(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "A line of the text that stands before the figure.\n\n";
    return text;
}

// Plain TeX and LaTeX need different preambles and forms of \input. The float is made only for the
// LaTeX routes; with the plain ones inFloat has no effect.
std::string documentText(std::string_view input, TexRoute route, bool inFloat) {
    const bool latex = route == TexRoute::latexDvips || route == TexRoute::pdflatex;
    const std::string name(input);
    if (!latex) return "\\nopagenumbers\n" + filler(48) + "\\input " + name + "\n\\bye\n";
    std::string body = filler(40);
    // Inside the environment LaTeX defines \@captype, which the closing from writeFigureClosing
    // tests before it sets a caption of its own. This case therefore supplies one through
    // \caption.
    if (inFloat) {
        body += "\\begin{figure}[h]\\input{" + name +
                "}\\caption{A caption of LaTeX's own}\\end{figure}\n";
    } else {
        body += "\\input{" + name + "}\n";
    }
    return "\\documentclass{article}\\pagestyle{empty}\n\\begin{document}\n" + body +
           "\\end{document}\n";
}

// Every route reads doc.tex and ends in doc.pdf, the names typesetAfterText uses. The steps are
// joined by &&, so a failing one stops the chain and its status is the one returned. Nonstop mode
// keeps TeX from waiting for an answer at an error.
std::string typesetCommand(TexRoute route) {
    switch (route) {
        case TexRoute::texDvips:
            return "tex -interaction=nonstopmode doc.tex && dvips -q -o doc.ps doc.dvi && "
                   "ps2pdf doc.ps doc.pdf";
        case TexRoute::pdftex:
            return "pdftex -interaction=nonstopmode doc.tex";
        case TexRoute::latexDvips:
            return "latex -interaction=nonstopmode doc.tex && dvips -q -o doc.ps doc.dvi && "
                   "ps2pdf doc.ps doc.pdf";
        case TexRoute::pdflatex:
            break;
    }
    return "pdflatex -interaction=nonstopmode doc.tex";
}

// Returns one box for each page, in page order and in points. The bbox device reports on standard
// error, so this depends on the tool's output including that stream.
std::vector<PageBox> pageInks(const std::filesystem::path& pdf) {
    std::vector<PageBox> inks;
    const ToolRun run = runTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + quoted(pdf));
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) {
        PageBox box;
        // In the format each pair of percent signs matches one, so four match the two at the start
        // of the line. Requiring all four numbers passes over the rounded %%BoundingBox lines and
        // any messages.
        if (std::sscanf(line.c_str(), "%%%%HiResBoundingBox: %lf %lf %lf %lf", &box.left,
                        &box.bottom, &box.right, &box.top) == 4) {
            inks.push_back(box);
        }
    }
    return inks;
}

}  // namespace

InkExtent inkExtent(const GreyPicture& picture) {
    // The limits start inside out, so a picture without ink returns right = -1 below left, the
    // sign inkInsidePicture tests for. The first ink pixel, say at (10, 20), sets all four limits
    // to 10, 20, 10, 20.
    InkExtent ink{picture.columns, picture.rows, -1, -1};
    for (int y = 0; y < picture.rows; ++y) {
        for (int x = 0; x < picture.columns; ++x) {
            if (picture.grey[static_cast<std::size_t>(y) * picture.columns + x] >= kInkLevel) {
                continue;
            }
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                   std::max(ink.bottom, y)};
        }
    }
    return ink;
}

::testing::AssertionResult inkInsidePicture(const GreyPicture& picture) {
    if (picture.columns == 0) return ::testing::AssertionFailure() << "no picture";
    const InkExtent ink = inkExtent(picture);
    if (ink.right < ink.left) return ::testing::AssertionFailure() << "no ink";
    // At least one clear pixel is required on every side, because ink on the outermost pixels may
    // have been cut off there. In 100 columns the ink may reach from 1 to 98.
    if (ink.left > 0 && ink.top > 0 && ink.right < picture.columns - 1 &&
        ink.bottom < picture.rows - 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "ink from (" << ink.left << ", " << ink.top << ") to (" << ink.right << ", "
           << ink.bottom << ") reaches the edge of " << picture.columns << " x " << picture.rows;
}

namespace {

// The pixels in `format` (grey or RGB), transparent ones composed on white as a page shows
// them; false when the file cannot be read.
bool readPngPixels(const std::filesystem::path& path, std::uint32_t format, int& columns, int& rows,
                   std::vector<std::uint8_t>& pixels) {
    // libpng's simplified interface needs the structure zeroed and its version set before the
    // first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string name = path.string();
    if (png_image_begin_read_from_file(&image, name.c_str()) == 0) return false;
    // The format is set after the header is read, since that call fills in the file's own, and
    // before the buffer is sized, since PNG_IMAGE_SIZE depends on it.
    image.format = format;
    columns = static_cast<int>(image.width);
    rows = static_cast<int>(image.height);
    pixels.resize(PNG_IMAGE_SIZE(image));
    png_color background{255, 255, 255};
    // The background is used where the file has transparency and the requested format has none. A
    // row stride of 0 means rows packed without padding, which the indexing by y * columns relies
    // on.
    return png_image_finish_read(&image, &background, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

GreyPicture readPng(const std::filesystem::path& path) {
    GreyPicture picture;
    if (!readPngPixels(path, PNG_FORMAT_GRAY, picture.columns, picture.rows, picture.grey)) {
        // The size may already be set when decoding fails, so a fresh empty picture is returned
        // and not the half-filled one.
        return {};
    }
    return picture;
}

RgbPicture readPngRgb(const std::filesystem::path& path) {
    RgbPicture picture;
    if (!readPngPixels(path, PNG_FORMAT_RGB, picture.columns, picture.rows, picture.rgb)) {
        return {};
    }
    return picture;
}

GreyPicture renderedPdf(const std::string& bytes, int dotsPerInch) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "figure.pdf", bytes);
    // With -singlefile pdftoppm renders one page and adds no page number to the name, so the
    // result is page.pgm however many pages the file has.
    const ToolRun run = runTool("cd " + quoted(folder.path) + " && pdftoppm -gray -singlefile -r " +
                                std::to_string(dotsPerInch) + " figure.pdf page");
    if (run.status != 0) return {};
    return readPgm(folder.path / "page.pgm");
}

::testing::AssertionResult pdfFontsEmbedded(const std::string& bytes) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "figure.pdf", bytes);
    const ToolRun run = runTool("pdffonts " + quoted(folder.path / "figure.pdf"));
    std::istringstream in(run.output);
    std::string line;
    int fonts = 0;
    for (int i = 0; std::getline(in, line); ++i) {
        if (i < 2) continue;  // the heading and its rule
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        // name type [encoding words] emb sub uni object ID: emb is fifth from the end.
        if (fields.size() < 6) continue;
        ++fonts;
        // Counting from the end is needed because a type such as "Type 1" takes two words. In
        // "CMR10 Type 1 Custom yes yes no 12 0" there are nine fields, and the fifth from the end,
        // index 4, is emb.
        if (fields[fields.size() - 5] != "yes") {
            return ::testing::AssertionFailure() << "a font is not embedded:\n" << run.output;
        }
    }
    // A file in which no font is listed fails too, so text drawn as outlines or missing altogether
    // does not pass as embedded.
    if (run.status != 0 || fonts == 0) {
        return ::testing::AssertionFailure() << "pdffonts finds no font:\n" << run.output;
    }
    return ::testing::AssertionSuccess();
}

bool svgSize(const std::string& bytes, double& width, double& height) {
    const std::size_t root = bytes.find("<svg");
    if (root == std::string::npos) return false;
    // Only the root tag is searched, so the width of an element inside the picture cannot stand in
    // for a missing one of the root.
    const std::string head = bytes.substr(root, bytes.find('>', root) - root);
    width = attributePoints(head, "width");
    height = attributePoints(head, "height");
    return width > 0.0 && height > 0.0;
}

GreyPicture rsvgRendered(const std::string& bytes) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "figure.svg", bytes);
    // The white background replaces transparency, so that unpainted areas are not taken for ink.
    const ToolRun run = runTool("rsvg-convert -b white -o " + quoted(folder.path / "figure.png") +
                                " " + quoted(folder.path / "figure.svg"));
    if (run.status != 0) return {};
    return readPng(folder.path / "figure.png");
}

GreyPicture chromiumRendered(const std::string& bytes, double widthPoints, double heightPoints) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "figure.svg", bytes);
    // CSS has 96 pixels to the inch and a point is 1/72 inch, so 360 points become 480 pixels.
    // Rounding up keeps a partly covered last pixel: 300.5 points are 400.67 pixels and give 401.
    const int columns = static_cast<int>(std::ceil(widthPoints * 96.0 / 72.0));
    const int rows = static_cast<int>(std::ceil(heightPoints * 96.0 / 72.0));
    // A window larger than the picture, so that nothing of it is cut off by the view.
    const std::string size = std::to_string(columns + 40) + "," + std::to_string(rows + 40);
    std::string command =
        "chromium --headless --disable-gpu --disable-quic --no-first-run "
        "--disable-background-networking --disable-component-update "
        "--disable-sync --hide-scrollbars --user-data-dir=" +
        quoted(folder.path / "profile");
    // Chromium does not start as root with its sandbox on, as is common in containers.
    if (::geteuid() == 0) command += " --no-sandbox";
    command += " --window-size=" + size + " --screenshot=" + quoted(folder.path / "shot.png") +
               " " +
               quoted(std::filesystem::path("file://" + (folder.path / "figure.svg").string()));
    // The exit status is not used: success is judged by whether a readable screenshot was written.
    runTool(command);
    const GreyPicture shot = readPng(folder.path / "shot.png");
    if (shot.columns == 0) return {};
    // Cuts off the 40 extra pixels, so that inkInsidePicture measures against the edge of the
    // figure and not of the window.
    return cropped(shot, columns, rows);
}

const char* routeName(TexRoute route) {
    switch (route) {
        case TexRoute::texDvips:
            return "tex + dvips";
        case TexRoute::pdftex:
            return "pdftex";
        case TexRoute::latexDvips:
            return "latex + dvips";
        case TexRoute::pdflatex:
            break;
    }
    return "pdflatex";
}

// The caller's folder must already hold the file named by input, since TeX runs there and finds it
// by its relative name. The log is kept before any early return, so that a failed run can be
// reported.
TypesetPages typesetAfterText(const std::filesystem::path& folder, std::string_view input,
                              TexRoute route, bool inFloat) {
    TypesetPages pages;
    writeWholeFile(folder / "doc.tex", documentText(input, route, inFloat));
    // The parentheses make the empty standard input apply to every tool of the chain, so none can
    // wait for the keyboard.
    const ToolRun run =
        runTool("cd " + quoted(folder) + " && (" + typesetCommand(route) + ") </dev/null");
    pages.log = run.output;
    const std::filesystem::path pdf = folder / "doc.pdf";
    if (run.status != 0 || !std::filesystem::exists(pdf)) return pages;
    const ToolRun info = runTool("pdfinfo " + quoted(pdf));
    int count = 0;
    std::istringstream in(info.output);
    // Both patterns are tried on each line. One that does not match leaves its variables as they
    // were, so the order of pdfinfo's lines does not matter.
    for (std::string line; std::getline(in, line);) {
        std::sscanf(line.c_str(), "Pages: %d", &count);
        std::sscanf(line.c_str(), "Page size: %lf x %lf", &pages.paperWidth, &pages.paperHeight);
    }
    for (int page = 1; page <= count; ++page) {
        const std::string number = std::to_string(page);
        pages.texts.push_back(
            runTool("pdftotext -f " + number + " -l " + number + " " + quoted(pdf) + " -").output);
    }
    pages.inks = pageInks(pdf);
    // The texts and the ink boxes come from different tools and are matched by position, so their
    // counts must agree before the pages are used.
    pages.made = count > 0 && pages.inks.size() == pages.texts.size();
    return pages;
}

void expectFigureOnOnePage(const TypesetPages& pages, std::string_view caption,
                           std::string_view graphicWord, std::string_view what) {
    ASSERT_TRUE(pages.made) << what << ": the document was not made:\n" << pages.log;
    int captionPages = 0, graphicPages = 0, both = 0;
    for (const std::string& text : pages.texts) {
        const bool hasCaption = text.find(caption) != std::string::npos;
        const bool hasGraphic = text.find(graphicWord) != std::string::npos;
        captionPages += hasCaption;
        graphicPages += hasGraphic;
        both += hasCaption && hasGraphic;
    }
    // The three counts are needed together: a caption on page 1 and its graphic on page 2 give 1,
    // 1 and 0, and only the last shows the split.
    EXPECT_EQ(captionPages, 1) << what << ": pages with \"" << caption << "\"";
    EXPECT_EQ(graphicPages, 1) << what << ": pages with \"" << graphicWord << "\"";
    EXPECT_EQ(both, 1) << what << ": graphic and caption are not on one page";
    for (std::size_t i = 0; i < pages.inks.size(); ++i) {
        const PageBox& ink = pages.inks[i];
        // Ink boxes and paper size are both in points, with the origin at the lower left corner of
        // the page.
        EXPECT_TRUE(ink.left >= 0.0 && ink.bottom >= 0.0 && ink.right <= pages.paperWidth &&
                    ink.top <= pages.paperHeight)
            << what << ": ink " << ink << " off the paper on page " << i + 1;
    }
}

}  // namespace kaldervine::testing
