/*
 * Builds a Qt dialog that shows a Teststrips model: a title label, a read-only grid with one row
 * per model row and the model's columns, and an EXIT button. Sizes and positions are kept in twips
 * by the model and converted to pixels here. Leaving the dialog reaches the model by one of two
 * paths. EXIT calls the model's exit handler and then accepts. Escape or the close box goes
 * through reject, which closes the model only if it is not already closed.
 */
#include "ui/ApprovedStripsView.h"

#include "catalogue/Teststrips.h"
#include "platform/Twips.h"

#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brook {
namespace {

// The classic 16-colour palette entries the grid uses.
QColor PaletteColour(int code) {
    // Only codes 0, 14 and 15 are mapped. Any other code gives an invalid colour, which callers
    // test so that the grid keeps its default colours.
    switch (code) {
    case 0:
        return Qt::black;
    case 14:
        return QColor(255, 255, 128);
    case 15:
        return Qt::white;
    default:
        return {};
    }
}

} // namespace

ApprovedStripsView::ApprovedStripsView(Teststrips& model, QWidget* parent)
    : QDialog(parent)
    , model_(model) {
    setWindowTitle(QString::fromStdString(model.caption));
    setStyleSheet(QStringLiteral("QDialog { background: rgb(204,253,191); }"));
    resize(twips::ToPixels(Teststrips::kWidthTwips), twips::ToPixels(Teststrips::kHeightTwips));
    move(twips::ToPixels(model.left), twips::ToPixels(model.top));

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromStdString(model.gridCaption), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    const auto& columns = Teststrips::Columns();
    auto* grid = new QTableWidget(static_cast<int>(model.rows.size()),
                                  static_cast<int>(columns.size()), this);
    grid->setObjectName(QStringLiteral("SSDBGrid1"));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const auto& column = columns[static_cast<std::size_t>(c)];
        // Column captions are string views, so they are converted with an explicit length instead
        // of relying on a terminator.
        grid->setHorizontalHeaderItem(
            c, new QTableWidgetItem(QString::fromUtf8(
                   column.caption.data(), static_cast<qsizetype>(column.caption.size()))));
        grid->setColumnWidth(c, twips::ToPixels(column.widthTwips));
    }
    for (int r = 0; r < static_cast<int>(model.rows.size()); ++r) {
        const auto& row = model.rows[static_cast<std::size_t>(r)];
        // Each row fills as many cells as it has texts; a shorter row leaves the remaining cells
        // without items.
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            grid->setItem(
                r, c,
                new QTableWidgetItem(QString::fromStdString(row[static_cast<std::size_t>(c)])));
        }
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The text colour is applied only together with a mapped background, so a foreground code on
    // its own leaves the default palette in place.
    if (QColor back = PaletteColour(model.gridBackColour); back.isValid()) {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, back);
        if (QColor fore = PaletteColour(model.gridForeColour); fore.isValid()) {
            palette.setColor(QPalette::Text, fore);
        }
        grid->setPalette(palette);
    }
    if (QColor heading = PaletteColour(model.gridHeadingColour); heading.isValid()) {
        grid->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(heading.name()));
    }
    layout->addWidget(grid);

    auto* exit = new QPushButton(QStringLiteral("EXIT"), this);
    exit->setObjectName(QStringLiteral("EXIT"));
    QFont font(QStringLiteral("Arial"), 12, QFont::Bold);
    exit->setFont(font);
    // accept does not pass through reject, so CloseBox is not called on this path; EXIT_Click is
    // the model's only notice that the window was left.
    connect(exit, &QPushButton::clicked, this, [this] {
        model_.EXIT_Click();
        accept();
    });
    layout->addWidget(exit, 0, Qt::AlignHCenter);
}

void ApprovedStripsView::reject() {
    if (!model_.IsClosed()) {
        model_.CloseBox();
    }
    QDialog::reject();
}

} // namespace brook
