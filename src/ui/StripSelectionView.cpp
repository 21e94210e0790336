#include "ui/StripSelectionView.h"

#include "catalogue/Form5.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brook {

StripSelectionView::StripSelectionView(Form5& model, QWidget* parent)
    : QDialog(parent)
    , model_(model) {
    setWindowTitle(QString::fromStdString(model.caption));
    resize(372, 523);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromStdString(model.Label1), this);
    QFont labelFont(QStringLiteral("Times New Roman"), 14, QFont::Bold, true);
    label->setFont(labelFont);
    layout->addWidget(label);

    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("List1"));
    QFont listFont(QStringLiteral("MS Sans Serif"), 15, QFont::Bold);
    list->setFont(listFont);
    for (const auto& name : model.List1) {
        list->addItem(QString::fromStdString(name));
    }
    // Only the operator's pick is a choice: the list makes its first row current when it gets
    // the focus, but selects nothing until a click or a key does.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        const auto picked = list->selectedItems();
        if (!picked.isEmpty()) {
            model_.List1_Click(list->row(picked.front()));
        }
    });
    // A current row is drawn highlighted, which reads as a choice: OK would then seem to take
    // the first strip while it takes none. Until the operator picks, no row is current.
    // (A click makes its row current before it selects it: that row stays.)
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [list](const QModelIndex& current) {
                if (current.isValid() && list->selectedItems().isEmpty() &&
                    QApplication::mouseButtons() == Qt::NoButton) {
                    list->selectionModel()->setCurrentIndex(QModelIndex(),
                                                            QItemSelectionModel::NoUpdate);
                }
            });
    layout->addWidget(list);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setObjectName(QStringLiteral("OK"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, [this] {
        model_.OK_Click();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.Cancel_Click();
        reject();
    });
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void StripSelectionView::reject() {
    // No strip chosen.
    if (!model_.IsClosed()) {
        model_.Cancel_Click();
    }
    QDialog::reject();
}

} // namespace brook
