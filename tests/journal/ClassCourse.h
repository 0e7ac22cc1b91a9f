// The scratch course of the journal's tests: three pupils over five pages.
//   content/alg/t1/page.htm    answers page (ordered ra.1), UTF-8 title with a reference
//   content/alg/t1/roots.htm   answers page (unordered ra.0, and a variant ra-2.0)
//   content/geo/c1/median.htm  exercise page, in the Cyrillic code page
//   content/geo/c1/welcome.htm exercise page (nothing to check)
//   content/geo/c1/old.htm     no exercise, no answers, but a pupil has a result for it
//   content/geo/c1/summary.htm no exercise, no answers, no results: not in the journal
//   users/anna   every kind of result (1, 2, 0, not done) and typed answers
//   content/alg/index.htm, content/alg/t1/index.htm  the Russian titles of
//       section alg and topic t1 (geo and c1 have none: their folder names)
//   users/boris  nothing at all
//   users/vera   a malformed results file (garbage, a code that is none, a key
//                twice), a construction saved on welcome without a result
#pragma once
#include <string>

#include "answers/ScratchCourse.h"

class ClassCourse : public ScratchCourse {
 public:
  ClassCourse() {
    Write("content/alg/t1/page.htm",
          "<html><head><meta charset=\"utf-8\"><title>\n  Уравнения &amp; формулы </title></head><body></body></html>");
    Write(PageFile("ra.1"), "x=3\r\ny=[2*a]\r\n");
    Write("content/alg/t1/roots.htm", "<html><head><title>Корни</title></head></html>");
    Write("content/alg/t1/roots.files/ra.0", "2\r\n3\r\n");
    Write("content/alg/t1/roots.files/ra-2.0", "4\r\n");
    // "Медиана" in the Cyrillic code page.
    Write("content/geo/c1/median.htm",
          "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
          "<title>\xCC\xE5\xE4\xE8\xE0\xED\xE0</title><meta name=\"vexlo-exercise\" content=\"median.geo\">"
          "</head></html>");
    Write("content/geo/c1/welcome.htm",
          "<html><head><title>Знакомство</title><meta name=vexlo-exercise content=welcome.geo></head></html>");
    Write("content/geo/c1/old.htm", "<html><body>old</body></html>");
    Write("content/geo/c1/summary.htm", "<html><head><title>Итоги</title></head></html>");

    Write("users/anna/results.txt", "alg\\t1\\page=1\r\nalg\\t1\\roots=2\r\ngeo\\c1\\welcome=0\r\nGeo\\C1\\Old=1\r\n");
    Write(PupilFile("anna", "ra.1"), "x=3\r\ny=[2*a]\r\n");
    Write("users/anna/alg/t1/roots.files/ra.0", "2\r\n5\r\n");
    Write("content/alg/index.htm", "<html><head><title>Алгебра</title></head></html>");
    Write("content/alg/t1/index.htm", "<html><head><meta charset=windows-1251><title>\xD3\xF0\xE0\xE2\xED\xE5\xED\xE8\xFF</title></head></html>");
    std::filesystem::create_directories(root() / "users/boris");
    Write("users/vera/geo/c1/welcome.files/welcome.geo", "saved");
    Write("users/vera/results.txt", "\x01\x02garbage\r\nalg\\t1\\page=abc\r\ngeo\\c1\\median=2\r\nalg\\t1\\page=1\r\n");
  }
  // The course folder as the journal takes it (the code page; here plain ASCII).
  std::string Root() const { return root().string(); }
};
