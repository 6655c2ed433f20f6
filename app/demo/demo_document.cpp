// SPDX-License-Identifier: GPL-2.0-or-later
#include "demo_document.hpp"

#include <iterator>

#include "pdf/pdf_engine.hpp"

namespace slidemint {

// TextLines draws these entries at fixed positions. kDemoTextLineCount is derived with std::size,
// so it follows any change to the list.
const char16_t* const kDemoTextLines[] = {
    u"Slidemint writes text",
    u"ANSI: Größe, café, naïve – 25 €",
    u"Русский: Привет, мир!",
    u"Underlined",
    u"Struck out",
    u"Write to hello@slidemint.example for a copy.",
};
const int kDemoTextLineCount = static_cast<int>(std::size(kDemoTextLines));

namespace {

// Unset arguments give an ANSI, unstyled, black font.
TFont DemoFont(const char* name, int size, std::uint8_t charset = ANSI_CHARSET, TFontStyles style = {},
               TColor color = clBlack) {
    TFont font;
    font.Name = name;
    font.Size = size;
    font.Charset = charset;
    font.Style = style;
    font.Color = color;
    return font;
}

void TextLines(TvePDFEngine& engine) {
    engine.SetFont(DemoFont("Liberation Sans", 22, ANSI_CHARSET, TFontStyles{fsBold}, 0x00803000));
    // Positions are in millimetres, because WriteDemoDocument sets muMM before drawing.
    engine.TextOut(0, 5, kDemoTextLines[0]);
    engine.SetFont(DemoFont("Liberation Serif", 13));
    engine.TextOut(0, 18, kDemoTextLines[1]);
    engine.SetFont(DemoFont("DejaVu Sans", 12, 204));
    engine.TextOut(0, 26, kDemoTextLines[2]);
    // A right-to-left line: Hebrew words around a number.
    engine.SetFont(DemoFont("DejaVu Sans", 12, 177));
    // This line relies on engine.BiDi, which WriteDemoDocument turns on.
    engine.TextOut(0, 34, u"Hebrew: \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 12.5");

    engine.SetFont(DemoFont("Liberation Sans", 12, ANSI_CHARSET, TFontStyles{fsBold}));
    // Each word is a separate TextOut at a fixed x (0, 13, 33). A change of font or wording may
    // need new x values to avoid overlap.
    engine.TextOut(0, 44, u"Bold,");
    engine.SetFont(DemoFont("Liberation Serif", 12, ANSI_CHARSET, TFontStyles{fsItalic}));
    engine.TextOut(13, 44, u"italic and");
    engine.SetFont(DemoFont("Liberation Mono", 12));
    engine.TextOut(33, 44, u"mono");
    engine.SetFont(DemoFont("Liberation Sans", 12, ANSI_CHARSET, TFontStyles{fsUnderline}, 0x00A00000));
    engine.TextOut(0, 52, kDemoTextLines[3]);
    engine.SetFont(DemoFont("Liberation Sans", 12, ANSI_CHARSET, TFontStyles{fsStrikeOut}, 0x000000C0));
    engine.TextOut(35, 52, kDemoTextLines[4]);
    engine.SetFont(DemoFont("Liberation Sans", 12));
    engine.TextOut(70, 52, u"E = mc");
    // TextRise stays in effect until reset, so it is set just around the exponent; otherwise all
    // later text would be raised.
    engine.TextEffects().TextRise = trSuperscript;
    engine.SetFont(DemoFont("Liberation Sans", 8));
    engine.TextOut(83, 52, u"2");
    engine.TextEffects().TextRise = trNormal;
    engine.SetFont(DemoFont("Liberation Sans", 12, ANSI_CHARSET, TFontStyles{fsUnderline}, 0x00C05000));
    engine.TextOut(0, 60, kDemoTextLines[5]);

    engine.SetFont(DemoFont("Liberation Serif", 14, ANSI_CHARSET, TFontStyles{fsItalic}, 0x00206020));
    // The angle also persists, so it is set back to 0 before TextBoxes draws anything.
    engine.SetTextAngle(30);
    engine.TextOut(135, 50, u"Turned 30°");
    engine.SetTextAngle(90);
    engine.TextOut(170, 65, u"Upwards");
    engine.SetTextAngle(0);
}

void TextBoxes(TvePDFEngine& engine) {
    engine.SetFont(DemoFont("Liberation Sans", 10));
    engine.SetPen(TPen{0x00808080, 1, psSolid});
    // The frame is reset to its defaults first, so only the four sides enabled next apply.
    engine.Frame() = TveFrame{};
    engine.Frame().DrawLeft = engine.Frame().DrawTop = engine.Frame().DrawRight = engine.Frame().DrawBottom = true;
    const std::pair<TveHorizontalAlignment, const char16_t*> boxes[] = {
        {haLeft, u"Left aligned text in a box of its own."},
        {haCenter, u"Centred text in a box of its own."},
        {haRight, u"Right aligned text in a box of its own."},
        {haJustify, u"Justified text fills every line but the last one of the box."},
    };
    double x = 0;
    // Boxes 42 mm wide with a 4 mm step start at x = 0, 46, 92 and 138. The last ends at 180, the
    // A4 width of 210 minus both 15 mm margins.
    for (const auto& [alignment, text] : boxes) {
        engine.SetBrush(TBrush{0x00F4F4F4, bsSolid});
        engine.TextBox(TveRect{x, 75, x + 42, 100}, text, alignment, vaCenter);
        x += 46;
    }
}

void Table(TvePDFEngine& engine) {
    engine.SetFont(DemoFont("Liberation Sans", 10));
    engine.SetBrush(TBrush{clWhite, bsClear});
    engine.TableSettings().CellPadding = TveRect{1, 1, 1, 1};
    // A null result means no table was begun, and the function draws nothing. The three widths
    // below add up to 110.
    std::vector<TveColumn>* columns = engine.BeginTable(3, 0, 110);
    if (!columns) return;
    (*columns)[0].Width = 40;
    (*columns)[1].Width = 40;
    (*columns)[2].Width = 30;
    (*columns)[2].HorzAlign = haRight;
    const char16_t* const rows[][3] = {
        {u"Format", u"Fonts", u"Pages"},
        {u"Slides", u"TrueType subsets", u"1"},
        {u"Handouts", u"Standard 14", u"12"},
    };
    for (const auto& row : rows) {
        engine.NewRow(7);
        for (int column = 0; column < 3; ++column) engine.SetCellText(column, row[column]);
    }
    engine.EndTable();
}

void Shapes(TvePDFEngine& engine) {
    engine.SetPen(TPen{0x00404040, 2, psSolid});
    const TBrushStyle hatches[] = {bsCross, bsDiagCross, bsFDiagonal, bsHorizontal};
    double x = 118;
    for (const TBrushStyle hatch : hatches) {
        engine.SetBrush(TBrush{0x00B06020, hatch});
        // Two hatches are shown in ellipses and two in rectangles. They sit at x = 118, 133, 148
        // and 163, each 14 mm wide, so the last ends at 177.
        if (hatch == bsFDiagonal || hatch == bsHorizontal) engine.Ellipse(true, x, 110, x + 14, 124);
        else engine.Rectangle(true, x, 110, x + 14, 124);
        x += 15;
    }
}

void Paragraph(TvePDFEngine& engine) {
    engine.SetFont(DemoFont("Liberation Serif", 12));
    engine.SetBrush(TBrush{clWhite, bsClear});
    engine.TextFormatting().Alignment = paJustify;
    engine.TextFormatting().SpaceBefore = 520;  // pixels
    engine.BeginPara();
    std::u16string text;
    // The sentence letter cycles from A to Z; sentence 27 gives (27 - 1) % 26 = 0, which is 'A'
    // again.
    for (int sentence = 1; sentence <= 60; ++sentence)
        text += u"This paragraph runs on over two pages, justified between the margins, sentence " +
                std::u16string(1, static_cast<char16_t>(u'A' + (sentence - 1) % 26)) + u". ";
    engine.AddParagraphText(text);
    engine.EndPara();
}

}  // namespace

void WriteDemoDocument(const std::string& output, const DemoDocumentOptions& options) {
    TvePDFEngine engine;
    // With no setup dialog and no opening afterwards, the document is written without user
    // interaction.
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.Preferences().EmbedTrueTypeFonts = TveTTFontEmbedding::etfSubset;
    engine.SetFileName(output);
    engine.DocInfo().SetTitle(u"Slidemint sample");
    engine.DocInfo().SetCreator(u"slidemint-demo");
    engine.ViewerPreferences().PageLayout = TvePageLayout::plSinglePage;
    engine.ViewerPreferences().PresentationMode = {3, TveTransitionEffect::teDissolve};
    engine.BiDi = true;
    // Encryption is turned on only when a password is given. The owner password is the user
    // password followed by "-owner".
    if (!options.userPassword.empty()) {
        engine.Encryption().Enabled = true;
        engine.Encryption().UserPassword = options.userPassword;
        engine.Encryption().OwnerPassword = options.userPassword + "-owner";
    }
    // The unit is set before the paper size and margins, so those numbers are read as millimetres.
    // All settings come before BeginDoc.
    engine.SetMeasurementUnit(muMM);
    engine.Page().SetPaperSize(TvePaperSize::A4);
    engine.Page().SetLeftMargin(15);
    engine.Page().SetRightMargin(15);
    engine.Page().SetTopMargin(12);
    engine.Page().SetBottomMargin(12);
    engine.BeginDoc();
    engine.SetBrush(TBrush{clWhite, bsClear});
    TextLines(engine);
    TextBoxes(engine);
    Table(engine);
    Shapes(engine);
    Paragraph(engine);
    // EndDoc completes the document after all the drawing calls.
    engine.EndDoc();
}

}  // namespace slidemint
