#include <QApplication>
#include <QStringList>

#include "app/AppPaths.h"
#include "app/InstallFolder.h"
#include "gui/app/MainForm.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("QEL");

  // A project file may be given as the one argument; the rest of the command line
  // belongs to Qt.
  const QStringList args = QApplication::arguments();
  const QString project = args.size() > 1 ? args.mid(1).join(' ') : QString();

  qel::gui::MainForm window(qel::app::AppPaths::ForInstallFolder(qel::app::InstallFolder()),
                            qel::app::ProfileFolder());
  window.Load(project);
  return QApplication::exec();
}
