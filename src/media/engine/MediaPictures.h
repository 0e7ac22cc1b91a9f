// Pictures of the media exercises for the tools (vexlo render, vexlo demo):
// an animation or a spreadsheet page as its form shows it.
#pragma once
#include <QImage>
#include <QSize>

#include <string>

namespace vx {
class TfmCns;
}

namespace vx::media {

// Processing events, waits at most ms until a media form shows its content
// (the movie there and told its task, the sheet's page loaded) and has
// painted it; true at once for the other forms, false when not in time.
bool WaitUntilShown(vx::TfmCns* form, int ms);
// The same asked now, without waiting or painting: a movie there, drawn and
// told its task, a sheet's page loaded (true for the other forms).
bool ContentReady(vx::TfmCns* form);

// Draws an animation (".swf") or a spreadsheet page (".htm") at size, in a
// window of its own shown for the time it takes (a movie runs only while it
// is shown). Raises EVexloError when no player can run or it does not show
// in time.
QImage RenderMediaFile(const std::string& path, QSize size);

}  // namespace vx::media
