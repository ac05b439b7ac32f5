// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan pictures of the report pages: a plan display list painted on white and saved
// as a BMP file (the plan of the summary page and the plan of the case of the detailed page).

#include <QSize>
#include <QString>
#include <filesystem>

#include "layout/PlanDrawing.h"
#include "reports/HtmlPage.h"

namespace qel::gui {

/// Paints `list` into a white picture of `size` pixels and saves it as BMP at `path`
/// (its folder is made when missing). Returns an empty text when written, otherwise the
/// reason.
QString SavePlanPicture(const layout::DisplayList& list, QSize size,
                        const std::filesystem::path& path);

/// The plan picture saved at `path`, as PNG for the copies of a page that carry it
/// (reports::PlanImageLine); empty when it cannot be read.
reports::PlanPicture ReadPlanPicture(const std::filesystem::path& path);

}  // namespace qel::gui
