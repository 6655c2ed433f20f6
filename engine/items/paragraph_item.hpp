// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/drawing_state.hpp"
#include "engine/drawing_tools.hpp"
#include "engine/items/document_item.hpp"

namespace slidemint {

// A word-wrapped paragraph of running text. A paragraph that does not fit
// on its page is recorded in parts, one per page; every part but the last
// has ContinuesOnNextPage set. Lines are drawn from X + LeftIndent of the
// text formatting, one line height (of "W") times LineSpacing apart.
class TveParagraphItem : public TveDocumentItem {
public:
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
    TFont Font;
    TBrush Brush;
    std::vector<std::u16string> Lines;
    TveTextFormatting TextFormatting;
    TveTextEffects TextEffects;
    bool ContinuesOnNextPage = false;
};

}  // namespace slidemint
