// Fuzzes the FET import. Beyond not crashing, every school it makes must be one this program
// opens, whose lessons name classes, subjects and teachers that exist.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/document_format.h"
#include "import/fet_import.h"

namespace {

class CountingIds : public calvara::IdGenerator {
 public:
  std::string newId() override { return "id-" + std::to_string(++n_); }

 private:
  int n_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace calvara;
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  CountingIds ids;
  auto imported = importFet(xml, "escola.fet", 2025, ids);
  if (!imported) return 0;
  const SchoolDocument& doc = imported->doc;
  if (!readDocument(writeDocument(doc))) __builtin_trap();
  for (const Lesson& l : doc.lessons) {
    if (!findClass(doc, l.classId) || !findSubject(doc, l.subjectId) || !l.teacherId ||
        !findTeacher(doc, *l.teacherId)) {
      __builtin_trap();
    }
  }
  if (fetReportText(*imported, "escola.fet").empty()) __builtin_trap();
  return 0;
}
