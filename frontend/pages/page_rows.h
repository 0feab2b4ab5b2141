// Small pieces the page builders share.
#pragma once

#include <functional>
#include <string>

#include "menu/menu.h"

namespace qv {

// Appends the row to the page, shown only while `visible` holds when that is given.
void add_row(Page& page, MenuItem row, std::function<bool()> visible = {});

// A slider value as a whole percentage: 0.35 gives "35%" (halves rounded away from zero).
std::string percent_text(double value);

// Shows a folder in the system's file manager. Nothing is reported when it cannot.
void open_folder(const std::string& folder);

}  // namespace qv
