#include "ui/StepGuard.h"

#include "catalogue/CatalogueError.h"
#include "core/StartUpConfig.h"
#include "vb/VbError.h"

#include <QMessageBox>
#include <QString>
#include <exception>
#include <new>

namespace brook {
namespace {

void Tell(QWidget* parent, const std::string& what) {
    QMessageBox::critical(parent,
                          QString::fromUtf8(StartUpConfig::gAppName.data(),
                                            static_cast<qsizetype>(StartUpConfig::gAppName.size())),
                          QStringLiteral("The step stopped: %1").arg(QString::fromStdString(what)));
}

} // namespace

void RunGuarded(QWidget* parent, const std::function<void()>& step) {
    try {
        step();
    } catch (const vb::VbError& error) {
        Tell(parent, std::to_string(error.number()) + " " + error.what());
    } catch (const CatalogueError& error) {
        Tell(parent, error.what());
    } catch (const std::bad_alloc&) {
        Tell(parent, "there was not enough memory for it");
    } catch (const std::exception& error) {
        // A fault no step expects (a file system or library error): the operator hears of it
        // and keeps the window, as for the module's own errors.
        Tell(parent, error.what());
    }
}

} // namespace brook
