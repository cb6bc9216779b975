/*
 * Checks at compile time that the described records match their descriptions, and implements the
 * plan's cells and the lookups by id. describedFully takes the number of fields from a record's
 * description, binds the record's members to that many names and compares the types through
 * fieldTypes; the explicit instantiations make the compiler do this for the records they list.
 * PlanHours keeps its entries in one ordered vector that find, set and erase scan, and makePlanRow
 * fills a new row through set. The lookups of classes, subjects, shifts and teachers share
 * findById.
 */
#include "core/model/document.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

namespace calvara {

// Whether the members M are, in order, of the types of the fields of `Fields`.
template <class Fields, class... M>
constexpr bool fieldTypes = []<size_t... I>(std::index_sequence<I...>) {
  // Compares by position and type, not by name: an int described where the struct has a string
  // fails, while two neighbouring strings look alike to it, so their order is for the editor of
  // the record to keep.
  return sizeof...(M) == std::tuple_size_v<Fields> &&
         (std::is_same_v<M, typename std::tuple_element_t<I, Fields>::Type> && ...);
}
(std::index_sequence_for<M...>{});

// Every member of a described record is in its description, in the struct's order: binding the
// record's members one by one needs exactly as many names as it has fields, and each member has
// its field's type. A member left out would be neither read, written nor edited, so it fails to
// compile here.
template <Described R>
void describedFully(R& r) {
  using Fields = decltype(describedRecord<R>.fields);
  // The count comes from the description, not the struct. With 3 fields described and 4 members in
  // the struct, the branch for 3 binds too few names and the build stops.
  constexpr size_t n = std::tuple_size_v<Fields>;
  static_assert(n <= 16, "describedFully binds up to 16 members");
  // The branches not taken must be discarded by if constexpr: a binding with the wrong number of
  // names is an error even if it would not run.
  if constexpr (n == 1) {
    // For a structured binding, decltype gives the member's declared type without a reference,
    // which is what fieldTypes compares.
    [[maybe_unused]] auto& [a] = r;
    static_assert(fieldTypes<Fields, decltype(a)>);
  } else if constexpr (n == 2) {
    [[maybe_unused]] auto& [a, b] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b)>);
  } else if constexpr (n == 3) {
    [[maybe_unused]] auto& [a, b, c] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c)>);
  } else if constexpr (n == 4) {
    [[maybe_unused]] auto& [a, b, c, d] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d)>);
  } else if constexpr (n == 5) {
    [[maybe_unused]] auto& [a, b, c, d, e] = r;
    static_assert(
        fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d), decltype(e)>);
  } else if constexpr (n == 6) {
    [[maybe_unused]] auto& [a, b, c, d, e, f] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d),
                             decltype(e), decltype(f)>);
  } else if constexpr (n == 7) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d),
                             decltype(e), decltype(f), decltype(g)>);
  } else if constexpr (n == 8) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d),
                             decltype(e), decltype(f), decltype(g), decltype(h)>);
  } else if constexpr (n == 9) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d),
                             decltype(e), decltype(f), decltype(g), decltype(h), decltype(i)>);
  } else if constexpr (n == 10) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i, j] = r;
    static_assert(
        fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d), decltype(e),
                   decltype(f), decltype(g), decltype(h), decltype(i), decltype(j)>);
  } else if constexpr (n == 11) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i, j, k] = r;
    static_assert(
        fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d), decltype(e),
                   decltype(f), decltype(g), decltype(h), decltype(i), decltype(j), decltype(k)>);
  } else if constexpr (n == 12) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i, j, k, l] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d),
                             decltype(e), decltype(f), decltype(g), decltype(h), decltype(i),
                             decltype(j), decltype(k), decltype(l)>);
  } else if constexpr (n == 13) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i, j, k, l, m] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d),
                             decltype(e), decltype(f), decltype(g), decltype(h), decltype(i),
                             decltype(j), decltype(k), decltype(l), decltype(m)>);
  } else if constexpr (n == 14) {
    // The last name hides the count n inside this block; the condition above has already used the
    // count. The two longer branches do the same.
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n] = r;
    static_assert(fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d),
                             decltype(e), decltype(f), decltype(g), decltype(h), decltype(i),
                             decltype(j), decltype(k), decltype(l), decltype(m), decltype(n)>);
  } else if constexpr (n == 15) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n, o] = r;
    static_assert(
        fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d), decltype(e),
                   decltype(f), decltype(g), decltype(h), decltype(i), decltype(j), decltype(k),
                   decltype(l), decltype(m), decltype(n), decltype(o)>);
  } else if constexpr (n == 16) {
    [[maybe_unused]] auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p] = r;
    static_assert(
        fieldTypes<Fields, decltype(a), decltype(b), decltype(c), decltype(d), decltype(e),
                   decltype(f), decltype(g), decltype(h), decltype(i), decltype(j), decltype(k),
                   decltype(l), decltype(m), decltype(n), decltype(o), decltype(p)>);
  }
}

// A template's body is fully checked when it is instantiated, and these lines do that without a
// call. A newly described record needs its own line here to be checked.
template void describedFully(SchoolInfo&);
template void describedFully(Day&);
template void describedFully(Shift&);
template void describedFully(Room&);
template void describedFully(Subject&);
template void describedFully(PlanColumn&);
template void describedFully(PlanRow&);
template void describedFully(StudyPlan&);
template void describedFully(SchoolClass&);
template void describedFully(Teacher&);
template void describedFully(Lesson&);
template void describedFully(FixedPlacement&);
template void describedFully(Rules&);
template void describedFully(Placement&);
template void describedFully(UnplacedLesson&);
template void describedFully(TimetableReference&);
template void describedFully(Timetable&);
// The largest record of the list: its 14 fields take the branch for 14, two below the limit.
template void describedFully(SchoolDocument&);

// The pointer leads into entries_, so a later set of a new key or an erase can leave it dangling.
// Use it before changing the hours.
const std::optional<int>* PlanHours::find(std::string_view columnId) const {
  for (const auto& [key, value] : entries_) {
    if (key == columnId) return &value;
  }
  return nullptr;
}

// An existing key keeps its place and gets the new value, while a new key goes to the end. A null
// value is stored like a number and does not remove the key.
void PlanHours::set(std::string_view columnId, std::optional<int> value) {
  for (auto& [key, v] : entries_) {
    if (key == columnId) {
      v = value;
      return;
    }
  }
  entries_.emplace_back(Id(columnId), value);
}

void PlanHours::erase(std::string_view columnId) {
  // Takes out the key together with its value and keeps the order of the others; an id that is not
  // there changes nothing.
  std::erase_if(entries_, [&](const Entry& e) { return e.first == columnId; });
}

PlanRow makePlanRow(const StudyPlan& plan, std::string_view subjectId) {
  PlanRow row{Id(subjectId), {}};
  // For columns a and b the row gets a: null, b: null. As set overwrites an existing key, a
  // repeated column id still gives one entry.
  for (const auto& column : plan.columns) row.hours.set(column.id, std::nullopt);
  return row;
}

namespace {

template <class T>
const T* findById(const CowVector<T>& list, std::string_view id) {
  // Scans from the front, so the first of several records with the same id wins. The result points
  // into the list and must not be kept across a change to it.
  auto it = std::find_if(list.begin(), list.end(), [&](const T& item) { return item.id == id; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Callers have to expect null: lessonHours, for one, turns a class that is not found into 0
// periods.
const SchoolClass* findClass(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.classes, id);
}
const Subject* findSubject(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.subjects, id);
}
const Shift* findShift(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.shifts, id);
}
const Teacher* findTeacher(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.teachers, id);
}

}  // namespace calvara
