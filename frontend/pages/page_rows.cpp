/*
 * Helpers the page builders share: adding a row with an optional visibility test, writing a
 * fraction as a rounded percentage, and opening a folder through SDL's URL handler.
 */
#include "pages/page_rows.h"

#include <SDL.h>

#include <cmath>

#include "util/file_url.h"
#include "util/text_format.h"

namespace qv {

void add_row(Page& page, MenuItem row, std::function<bool()> visible) {
    row.visible = std::move(visible);
    page.items.push_back(std::move(row));
}

std::string percent_text(double value) { return format("%d%%", int(std::round(value * 100.0))); }

void open_folder(const std::string& folder) { SDL_OpenURL(file_url(folder).c_str()); }

}  // namespace qv
