// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The summary report page "PRICES RESULTS": the input data and every solved case ranked by
// total price per m2, written as one HTML file in the code page of the current language.

#include <filesystem>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/HtmlPage.h"

namespace qel::reports {

/// Writes the summary page of `project`'s last run to `path`. The plan picture is the
/// file kSummaryPlan of the user's temporary folder on the shown page kSummaryPage there,
/// `plan` embedded on any other page (none when it is empty); see PlanImageLine. Returns
/// 0 when the page was written; on an error shows "<path> - file: <description>" titled
/// "Error! GenerateHTMLOutput.SaveSummery2HTMLFile" and returns -1 (a page cut short
/// stays on disk).
int SaveSummery2HTMLFile(app::AppState& state, const app::AppPaths& paths,
                         const project::ProjectState& project, const std::filesystem::path& path,
                         platform::Ui& ui, const PlanPicture& plan = {});

}  // namespace qel::reports
