/*
 * Splits the issues checkData finds into errors and warnings, in the order they came, each with
 * its page's label.
 */
#include "core/model/verification.h"

#include "core/model/check_data.h"

namespace calvara {

VerificationView verificationView(const SchoolDocument& doc) {
  VerificationView view;
  // Any level other than kIssueError lands among the warnings.
  for (DataIssue& issue : checkData(doc)) {
    IssueView item{issue.page, std::string(issuePageLabel(issue.page)), std::move(issue.message)};
    (issue.level == kIssueError ? view.errors : view.warnings).push_back(std::move(item));
  }
  return view;
}

}  // namespace calvara
