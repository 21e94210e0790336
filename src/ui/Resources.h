#pragma once

class QPixmap;
class QSize;
class QString;

namespace brook {

// The windows' drawings, built into this static library; its users must load them by name
// before the first use (every function here does).
void LoadBrookResources();
// One of the built-in drawings (":/brook/NAME") rendered on white at the given size.
QPixmap BuiltInDrawing(const QString& name, const QSize& size);

} // namespace brook
