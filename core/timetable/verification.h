// The whole data check as the verification page and `calvara-cli check` list it: checkData's
// findings and then the shortages the engine would prove by counting, errors and warnings apart,
// each with the label of the button that opens its page.
#pragma once

#include <string>
#include <vector>

#include "core/model/document.h"

namespace calvara {

struct IssueView {
  std::string page;
  std::string pageLabel;  // the label of the button that opens the page
  std::string message;
};
struct VerificationView {
  std::vector<IssueView> errors;
  std::vector<IssueView> warnings;
};
// The findings, errors and warnings apart, each in the order found.
VerificationView verificationView(const SchoolDocument& doc);

}  // namespace calvara
