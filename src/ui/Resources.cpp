/*
 * Registers the library's compiled-in Qt resources and renders named SVG drawings from them onto
 * white pixmaps.
 */
#include "ui/Resources.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Outside every namespace, as the resource initialiser requires.
static void InitialiseBrookResources() {
    Q_INIT_RESOURCE(brook);
}

namespace brook {

void LoadBrookResources() {
    InitialiseBrookResources();
}

QPixmap BuiltInDrawing(const QString& name, const QSize& size) {
    // Registration runs on every call, so callers need no separate setup step before their first
    // drawing.
    LoadBrookResources();
    QPixmap picture(size);
    picture.fill(Qt::white);
    QSvgRenderer renderer(QStringLiteral(":/brook/") + name);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

} // namespace brook
