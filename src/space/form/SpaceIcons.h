// The pictures of the space forms, kept in the program (resources/space): the
// stereometry form's list by number, the frameworks form's list, the fill
// button's colour template, the menu mark and the demonstration button.
#pragma once
#include <QImage>

#include "platform/Canvas.h"

namespace vx::space {

// Makes the space pictures available (a static library's resources are
// registered from its own code). Safe to call again.
void InitSpaceResources();

// The stereometry form's list (Buttons): cube 0, tetrahedron 1, pyramid 2,
// prism 3, cone 4, cylinder 5, sphere 6, hand 7, plus 8, minus 9, eraser 10,
// fill 11 (in the default paint colour), help 12, parallelepiped 13, colour
// dialog 14. 32 x 32 on a transparent background; null for other numbers.
constexpr int SpaImageCount = 15;
QImage SpaImage(int index);
// The frameworks form's list: plus 0, minus 1, help 2.
constexpr int EzkImageCount = 3;
QImage EzkImage(int index);

// The fill button's template (imColor): 32 x 32 on silver (0xC0C0C0), pure
// red (colour value 0x0000FF) where the paint colour shows.
QImage FillTemplate();
// The mark drawn on the button with a menu (imMenu), 6 x 6, transparent.
QImage MenuMark();
// The demonstration button's picture (pnPlay), 32 x 21.
QImage PlayPicture();

}  // namespace vx::space
