// The smallest school a file may hold: one shift, one subject, one class, one lesson.
export const tinySchool = {
  format: 'calvara',
  version: 1,
  school: {
    name: 'Escola Primária de Maxaquene', locality: 'Maputo', country: 'MZ', year: 2025, logo: null,
    primaryColor: '#3d1c06', accentColor: '#c9a25e', genderSeparation: false,
    genderSeparationFromGrade: 7, signatures: ['O Director Pedagógico', 'O Director da Escola'],
  },
  days: ['Segunda-feira', 'Terça-feira', 'Quarta-feira', 'Quinta-feira', 'Sexta-feira', 'Sábado'].map(
    (name, i) => ({ name, active: i < 5 }),
  ),
  shifts: [{ id: 's1', name: 'Manhã', start: '07:00', duration: 45, gap: 5, periods: 6, bigBreakAfter: 3, bigBreakDuration: 25 }],
  rooms: [],
  subjects: [{
    id: 'mat', code: 'MAT', name: 'Matemática', short: 'Mat.', color: '#1f6f8b', maxPerDay: null, double: false,
    roomId: null, roomHours: null, area: '', pref: 'early', sameGenderTeacher: false,
  }],
  plan: { columns: [{ id: 'c1', grade: 1, section: '', source: '' }], rows: [{ subjectId: 'mat', hours: { c1: 10 } }] },
  classes: [{ id: 'k1', name: '1.ª A', grade: 1, section: '', gender: 'X', shiftId: 's1', room: '', directorId: null }],
  teachers: [],
  lessons: [{ id: 'l1', classId: 'k1', subjectId: 'mat', teacherId: null, hoursOverride: null, manual: false }],
  fixed: [],
  rules: { maxPerDayDefault: 2, teacherMaxPerDay: 7, teacherMaxPerWeek: 24, maxGapConsecutive: 10, timeLimit: 60, seed: 1 },
};
