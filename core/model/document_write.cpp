/*
 * Turns a school document into JSON text, either whole (indented or compact) or as the value of
 * one top-level member. Each record's writer opens an object, puts its keys in a fixed order
 * through the overloaded `field` helpers and closes it; `list` wraps such writers in an array. The
 * table kMembers ties the top-level keys to their writers, and both the whole-file path and the
 * single-member path walk it, so a member holds the same data in both. The writers append to one
 * JsonWriter passed by reference, so begin and end calls must balance and a value inside an object
 * must follow its key.
 */
#include "core/model/document_format.h"
#include "core/util/json_text.h"

namespace calvara {

namespace {

// One blank per level, as the file form has always been written.
constexpr int kFileIndent = 1;

// The overloads are chosen by the C++ type of the member, so changing a member's type in the
// document changes the JSON type written here without any edit in this file.
void field(JsonWriter& w, std::string_view key, const std::string& v) {
  w.key(key);
  w.value(v);
}

void field(JsonWriter& w, std::string_view key, int v) {
  w.key(key);
  w.value(v);
}

void field(JsonWriter& w, std::string_view key, double v) {
  w.key(key);
  w.value(v);
}

// A string literal passed as the value would land in this overload, because pointer to bool is a
// standard conversion and beats the one to std::string; pass a std::string instead.
void field(JsonWriter& w, std::string_view key, bool v) {
  w.key(key);
  w.value(v);
}

// An empty optional still writes its key, with null as the value. The inner call chooses among the
// overloads declared above this template, so an overload for a new held type has to stand before
// it.
template <class T>
void field(JsonWriter& w, std::string_view key, const std::optional<T>& v) {
  if (v) {
    field(w, key, *v);
  } else {
    w.key(key);
    w.null();
  }
}

// An empty vector writes its key with an empty array, not null.
void field(JsonWriter& w, std::string_view key, const std::vector<std::string>& items) {
  w.key(key);
  w.beginArray();
  for (const auto& s : items) w.value(s);
  w.endArray();
}

// Writes only the array: inside an object the caller puts the key first. `writeItem` must write
// exactly one complete value per item.
template <class T, class F>
void list(JsonWriter& w, const T& items, F&& writeItem) {
  w.beginArray();
  for (const auto& item : items) writeItem(item);
  w.endArray();
}

void writeSchool(JsonWriter& w, const SchoolInfo& s) {
  w.beginObject();
  field(w, "name", s.name);
  field(w, "locality", s.locality);
  field(w, "country", s.country);
  field(w, "year", s.year);
  field(w, "logo", s.logo);
  field(w, "primaryColor", s.primaryColor);
  field(w, "accentColor", s.accentColor);
  field(w, "genderSeparation", s.genderSeparation);
  field(w, "genderSeparationFromGrade", s.genderSeparationFromGrade);
  field(w, "signatures", s.signatures);
  w.endObject();
}

void writeShift(JsonWriter& w, const Shift& s) {
  w.beginObject();
  field(w, "id", s.id);
  field(w, "name", s.name);
  field(w, "start", s.start);
  field(w, "duration", s.duration);
  field(w, "gap", s.gap);
  field(w, "periods", s.periods);
  field(w, "bigBreakAfter", s.bigBreakAfter);
  field(w, "bigBreakDuration", s.bigBreakDuration);
  w.endObject();
}

void writeSubject(JsonWriter& w, const Subject& s) {
  w.beginObject();
  field(w, "id", s.id);
  field(w, "code", s.code);
  field(w, "name", s.name);
  // `short` is a reserved word in C++, so the member behind this key cannot share its name; the
  // same goes for `double` below.
  field(w, "short", s.shortName);
  field(w, "color", s.color);
  field(w, "maxPerDay", s.maxPerDay);
  field(w, "double", s.doublePeriods);
  field(w, "roomId", s.roomId);
  field(w, "roomHours", s.roomHours);
  field(w, "area", s.area);
  field(w, "pref", s.pref);
  field(w, "sameGenderTeacher", s.sameGenderTeacher);
  w.endObject();
}

void writePlan(JsonWriter& w, const StudyPlan& p) {
  w.beginObject();
  w.key("columns");
  list(w, p.columns, [&](const PlanColumn& c) {
    w.beginObject();
    field(w, "id", c.id);
    field(w, "grade", c.grade);
    field(w, "section", c.section);
    field(w, "source", c.source);
    w.endObject();
  });
  w.key("rows");
  list(w, p.rows, [&](const PlanRow& r) {
    w.beginObject();
    field(w, "subjectId", r.subjectId);
    w.key("hours");
    w.beginObject();
    // The entry's own key becomes the member name, so the members come out in the container's
    // iteration order. An entry of "x" and 4 gives "x": 4, and a row without entries gives an
    // empty object.
    for (const auto& [column, hours] : r.hours) {
      field(w, column, hours);
    }
    w.endObject();
    w.endObject();
  });
  w.endObject();
}

void writeClass(JsonWriter& w, const SchoolClass& c) {
  w.beginObject();
  field(w, "id", c.id);
  field(w, "name", c.name);
  field(w, "grade", c.grade);
  field(w, "section", c.section);
  field(w, "gender", c.gender);
  field(w, "shiftId", c.shiftId);
  field(w, "room", c.room);
  field(w, "directorId", c.directorId);
  w.endObject();
}

void writeTeacher(JsonWriter& w, const Teacher& t) {
  w.beginObject();
  field(w, "id", t.id);
  field(w, "code", t.code);
  field(w, "name", t.name);
  field(w, "gender", t.gender);
  field(w, "phone", t.phone);
  field(w, "subjects", t.subjects);
  field(w, "maxPerWeek", t.maxPerWeek);
  field(w, "maxPerDay", t.maxPerDay);
  field(w, "unavailable", t.unavailable);
  w.endObject();
}

void writeLesson(JsonWriter& w, const Lesson& l) {
  w.beginObject();
  field(w, "id", l.id);
  field(w, "classId", l.classId);
  field(w, "subjectId", l.subjectId);
  field(w, "teacherId", l.teacherId);
  field(w, "hoursOverride", l.hoursOverride);
  field(w, "manual", l.manual);
  w.endObject();
}

void writeRules(JsonWriter& w, const Rules& r) {
  w.beginObject();
  field(w, "maxPerDayDefault", r.maxPerDayDefault);
  field(w, "teacherMaxPerDay", r.teacherMaxPerDay);
  field(w, "teacherMaxPerWeek", r.teacherMaxPerWeek);
  field(w, "maxGapConsecutive", r.maxGapConsecutive);
  field(w, "timeLimit", r.timeLimit);
  field(w, "seed", r.seed);
  w.endObject();
}

void writeTimetable(JsonWriter& w, const Timetable& t) {
  w.beginObject();
  field(w, "generatedAt", t.generatedAt);
  field(w, "engine", t.engine);
  field(w, "seconds", t.seconds);
  field(w, "provenMinimum", t.provenMinimum);
  field(w, "stoppedByUser", t.stoppedByUser);
  field(w, "classGaps", t.classGaps);
  // Testing and dereferencing here leaves the key out when there is no value. Passing the optional
  // itself would choose the optional overload and write null, which is a different file form.
  if (t.teacherGaps) field(w, "teacherGaps", *t.teacherGaps);
  if (t.teacherGapsLowerBound) field(w, "teacherGapsLowerBound", *t.teacherGapsLowerBound);
  if (t.edited) field(w, "edited", *t.edited);
  field(w, "dataSignature", t.dataSignature);
  w.key("placements");
  list(w, t.placements, [&](const Placement& p) {
    w.beginObject();
    field(w, "lessonId", p.lessonId);
    field(w, "day", p.day);
    field(w, "period", p.period);
    field(w, "length", p.length);
    field(w, "locked", p.locked);
    // Left out when absent, like the optional members of the timetable above.
    if (p.inRoom) field(w, "inRoom", *p.inRoom);
    w.endObject();
  });
  w.key("unplaced");
  list(w, t.unplaced, [&](const UnplacedLesson& u) {
    w.beginObject();
    field(w, "lessonId", u.lessonId);
    field(w, "length", u.length);
    field(w, "message", u.message);
    w.endObject();
  });
  w.endObject();
}

// Roughly the size of the pretty file (generous per record), so the text is allocated once.
size_t expectedSize(const SchoolDocument& doc) {
  // An estimate from record counts alone; the length of long texts such as the logo does not enter
  // it. A plan row holds hours by column, hence the product: 10 columns and 20 rows add (40 * 10 +
  // 80) * 20 = 9600 bytes for the rows.
  size_t bytes = 8192 +
                 400 * (doc.subjects.size() + doc.classes.size() + doc.teachers.size() +
                        doc.rooms.size() + doc.shifts.size() + doc.plan.columns.size()) +
                 280 * (doc.lessons.size() + doc.fixed.size()) +
                 (40 * doc.plan.columns.size() + 80) * doc.plan.rows.size();
  if (doc.timetable) {
    bytes += 160 * doc.timetable->placements.size() + 400 * doc.timetable->unplaced.size();
  }
  return bytes;
}

// Takes the whole document rather than the list so that its signature fits Member::write and it
// can stand in kMembers without a lambda. writeRooms and writeFixed do the same.
void writeDays(JsonWriter& w, const SchoolDocument& doc) {
  list(w, doc.days, [&](const Day& d) {
    w.beginObject();
    field(w, "name", d.name);
    field(w, "active", d.active);
    w.endObject();
  });
}

void writeRooms(JsonWriter& w, const SchoolDocument& doc) {
  list(w, doc.rooms, [&](const Room& r) {
    w.beginObject();
    field(w, "id", r.id);
    field(w, "name", r.name);
    field(w, "capacity", r.capacity);
    w.endObject();
  });
}

void writeFixed(JsonWriter& w, const SchoolDocument& doc) {
  list(w, doc.fixed, [&](const FixedPlacement& f) {
    w.beginObject();
    field(w, "id", f.id);
    field(w, "lessonId", f.lessonId);
    field(w, "day", f.day);
    field(w, "period", f.period);
    w.endObject();
  });
}

// The members after `format` and `version`, in file order. `timetable` writes null when there is
// none; the whole file leaves the key out instead.
struct Member {
  std::string_view key;
  // A plain function pointer: lambdas convert to it only while they capture nothing, so an entry
  // must get all it needs from its two arguments.
  void (*write)(JsonWriter&, const SchoolDocument&);
};

// The order here is the order of the text. A new top-level member needs an entry to appear in the
// whole file and to be found by writeDocumentMember.
constexpr Member kMembers[] = {
    {"school", [](JsonWriter& w, const SchoolDocument& d) { writeSchool(w, d.school); }},
    {"days", writeDays},
    {"shifts",
     [](JsonWriter& w, const SchoolDocument& d) {
       list(w, d.shifts, [&](const Shift& s) { writeShift(w, s); });
     }},
    {"rooms", writeRooms},
    {"subjects",
     [](JsonWriter& w, const SchoolDocument& d) {
       list(w, d.subjects, [&](const Subject& s) { writeSubject(w, s); });
     }},
    {"plan", [](JsonWriter& w, const SchoolDocument& d) { writePlan(w, d.plan); }},
    {"classes",
     [](JsonWriter& w, const SchoolDocument& d) {
       list(w, d.classes, [&](const SchoolClass& c) { writeClass(w, c); });
     }},
    {"teachers",
     [](JsonWriter& w, const SchoolDocument& d) {
       list(w, d.teachers, [&](const Teacher& t) { writeTeacher(w, t); });
     }},
    {"lessons",
     [](JsonWriter& w, const SchoolDocument& d) {
       list(w, d.lessons, [&](const Lesson& l) { writeLesson(w, l); });
     }},
    {"fixed", writeFixed},
    {"rules", [](JsonWriter& w, const SchoolDocument& d) { writeRules(w, d.rules); }},
    {"timetable",
     [](JsonWriter& w, const SchoolDocument& d) {
       // Without a timetable this is reached only through writeDocumentMember, as writeWithIndent
       // skips the entry beforehand. The null gives that caller a complete JSON value instead of
       // no text.
       if (d.timetable) {
         writeTimetable(w, *d.timetable);
       } else {
         w.null();
       }
     }},
};

std::string writeWithIndent(const SchoolDocument& doc, int indent) {
  JsonWriter w(indent);
  w.reserve(expectedSize(doc));
  w.beginObject();
  field(w, "format", doc.format);
  field(w, "version", doc.version);
  for (const Member& m : kMembers) {
    // Tested before the key is written, since a key once written needs a value after it.
    if (m.key == "timetable" && !doc.timetable) continue;
    w.key(m.key);
    m.write(w, doc);
  }
  w.endObject();
  return w.take();
}

}  // namespace

std::string writeDocument(const SchoolDocument& doc) { return writeWithIndent(doc, kFileIndent); }

// The same members in the same order with an indent of 0. The space reserved is still the estimate
// for the indented text.
std::string writeDocumentCompact(const SchoolDocument& doc) { return writeWithIndent(doc, 0); }

// Gives the member's value alone, without its key. nullopt means that kMembers has no such key,
// which includes "format" and "version"; a document without a timetable gives the text null for
// "timetable", not nullopt.
std::optional<std::string> writeDocumentMember(const SchoolDocument& doc, std::string_view key) {
  for (const Member& m : kMembers) {
    if (m.key != key) continue;
    JsonWriter w;
    m.write(w, doc);
    return w.take();
  }
  return std::nullopt;
}

}  // namespace calvara
