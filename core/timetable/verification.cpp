/*
 * Joins the document's data issues with those found by counting and sorts them into errors and
 * warnings for display.
 */
#include "core/timetable/verification.h"

#include "core/model/check_data.h"
#include "core/timetable/counting_check.h"

namespace calvara {

VerificationView verificationView(const SchoolDocument& doc) {
  VerificationView view;
  std::vector<DataIssue> issues = checkData(doc);
  for (DataIssue& issue : countingIssues(doc)) issues.push_back(std::move(issue));
  for (DataIssue& issue : issues) {
    IssueView item{issue.page, std::string(issuePageLabel(issue.page)), std::move(issue.message)};
    (issue.level == kIssueError ? view.errors : view.warnings).push_back(std::move(item));
  }
  return view;
}

}  // namespace calvara
