// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/clip_writer.hpp"

#include "pdf/content/content_operators.hpp"
#include "pdf/graphics/finite_input.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

namespace {

const std::string kClipAndEndPath = " " + ClipText(true) + " " + PathPaintText(PathPaint::EndPath) + " ";
const std::string kOpenGroup = " " + SaveStateText() + " ";

}  // namespace

void TvePDFClipWriter::Write(const std::string& text) { writer_.PageContent().Append(text); }

std::string TvePDFClipWriter::CloseGroupsText() {
    std::string text;
    for (; state_.OpenClipLevels > 0; --state_.OpenClipLevels) text += " " + RestoreStateText();
    state_.ClipGroupOpen = false;
    return text.empty() ? text : text + " ";
}

void TvePDFClipWriter::OpenGroup(const std::string& text) {
    Write(text);
    ++state_.OpenClipLevels;
    state_.ClipGroupOpen = true;
}

std::string TvePDFClipWriter::RectanglesText(const TveClipItem& item) const {
    const TvePageContent& content = writer_.PageContent();
    auto move = [&](double x, double y) {
        return MoveToText(content.ToPdfX(x), content.ToPdfY(y)) + " " + std::string(kCrLf);
    };
    auto line = [&](double x, double y) {
        return LineToText(content.ToPdfX(x), content.ToPdfY(y)) + " " + std::string(kCrLf);
    };
    std::string text = " ";
    const std::size_t first = item.Rects.size() < 2 ? 0 : 1;
    for (std::size_t i = first; i < item.Rects.size(); ++i) {
        const TveRect& r = item.Rects[i];
        text += move(r.Left, r.Top) + line(r.Right, r.Top) + line(r.Right, r.Bottom) + line(r.Left, r.Bottom) +
                line(r.Left, r.Top);
    }
    return text;
}

// Removing closes every open group, nested intersections included: no
// clip is left in force. Setting opens a group; while one is open, an
// intersection nests a group inside it and a replacement closes the open
// groups and opens a new one.
void TvePDFClipWriter::Clip(const TveClipItem& item) {
    if (item.Reset) {
        if (state_.OpenClipLevels > 0) Write(CloseGroupsText() + std::string(kCrLf));
        state_.ClipPathActive = false;
        return;
    }
    if (item.Rects.empty()) return;
    for (const TveRect& rect : item.Rects)
        if (!IsFinite(rect)) return;
    if (item.CombineMode != kIntersect && item.CombineMode != kReplace) {
        Write(" ");
        return;
    }
    const std::string group = kOpenGroup + RectanglesText(item) + kClipAndEndPath + std::string(kCrLf);
    if (state_.ClipGroupOpen && item.CombineMode == kReplace)
        OpenGroup(CloseGroupsText() + group);
    else
        OpenGroup(group);
}

// A replacement closes the open groups first; an intersection nests. The
// first clip path opens a group of its own, so that removing it later
// restores the page's state.
void TvePDFClipWriter::SelectClipPath(int mode) {
    std::string path = std::move(state_.PathText);
    state_.PathText.clear();
    state_.PathState = TvePathRecording::None;
    if (!path.empty() && state_.FigureClosed)
        path += LineToText(state_.PathStart.X, state_.PathStart.Y) + " ";
    state_.FigureClosed = false;
    state_.FirstSegment = true;
    if (path.empty()) return;
    if (mode == kReplace) {
        const std::string close = CloseGroupsText();
        const std::string open = close.empty() ? kOpenGroup : close + SaveStateText() + " ";
        OpenGroup(std::string(kCrLf) + open + std::string(kCrLf) + path +
                  kClipAndEndPath + std::string(kCrLf));
        state_.ClipPathActive = true;
    } else if (mode == kIntersect) {
        OpenGroup(std::string(kCrLf) + kOpenGroup + std::string(kCrLf) + path + kClipAndEndPath + std::string(kCrLf));
        state_.ClipPathActive = true;
    } else {
        // Any other mode does not clip: the path ends unpainted.
        Write(std::string(kCrLf) + path + " " + PathPaintText(PathPaint::EndPath) + " " + std::string(kCrLf));
    }
}

void TvePDFClipWriter::EndOfFigure(const TveEOFItem& item) {
    if (!item.Restore) return;
    if (state_.OpenClipLevels > 0) Write(CloseGroupsText());
    if (state_.ClipPathActive) {
        Write(kOpenGroup);
        ++state_.OpenClipLevels;
    }
}

void TvePDFClipWriter::CloseAll() {
    if (state_.OpenClipLevels > 0) Write(std::string(kCrLf) + CloseGroupsText());
}

}  // namespace slidemint
