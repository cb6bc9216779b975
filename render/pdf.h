// The PDF of a list of sheets: each sheet from a new page of its own paper and orientation, with
// the school's header, the body of its kind, its notes, the signature lines and a footer on
// every page counting the pages of the whole document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export/sheet.h"
#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

// The credit that ends the footer of every PDF page and worksheet.
inline constexpr std::string_view kApplicationCredit = "Calvara · Equipa Calvara · calvara.app";

// `generatedOn` is the day printed in the footer, "dd/mm/yyyy". Fails only when the writer does.
Result<std::string> makePdf(const SchoolInfo& school, const std::vector<ExportSheet>& sheets,
                            const PrintOptions& options, std::string_view generatedOn);

// Today's date as the footer prints it.
std::string todayText();

}  // namespace calvara
