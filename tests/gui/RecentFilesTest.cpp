// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's recent files, kept across sessions in the user's settings, and a
// project file dropped on the main window.

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/project/ProjectCommands.h"

using qel::gui::MainForm;

class RecentFilesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  QTemporaryDir files_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;
  QString openPath_;

  QString Copy(const char* name) {
    const QString path = files_.filePath(name);
    QFile::remove(path);
    QFile::copy(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel", path);
    return path;
  }

  void Start() {
    form_ = qel::test::StartMainForm(profile_, ui_);
    form_->projectCommands()->chooseOpenFile = [this](const QString&, const QString&) {
      return openPath_;
    };
    form_->projectCommands()->chooseSaveFile = [this](const QString&) {
      return files_.filePath("saved.qel");
    };
  }

  QStringList Entries() const {
    QStringList entries;
    for (QAction* a : form_->recentFilesMenu()->actions()) entries << a->data().toString();
    return entries;
  }

  /// Drags `mime` over the window and drops it; true when the window took the drag.
  bool Drop(QMimeData& mime) {
    const QPoint at = form_->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(form_.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(form_.get(), &drop);
    QCoreApplication::processEvents();  // the file opens once the drop is over
    return drop.isAccepted();
  }

 private slots:
  void init() {
    QFile::remove(profile_.filePath("QEL/recent-files.ini"));
    Start();
  }
  void cleanup() { form_.reset(); }

  void openedAndSavedFilesAreListedAcrossSessions() {
    QVERIFY(Entries().isEmpty());
    QVERIFY(!form_->recentFilesMenu()->isEnabled());
    const QString a = Copy("a.qel");
    const QString b = Copy("b.qel");
    for (const QString& path : {a, b, a}) {
      openPath_ = path;
      form_->menuAction("Open ...")->trigger();
    }
    form_->menuAction("Save as ...")->trigger();
    const QStringList expected = {files_.filePath("saved.qel"), a, b};
    QCOMPARE(Entries(), expected);
    QVERIFY(form_->recentFilesMenu()->actions()[0]->text().startsWith("&1 "));

    form_.reset();
    Start();
    QCOMPARE(Entries(), expected);
    QVERIFY(form_->recentFilesMenu()->isEnabled());
    // Kept beside the configuration file, whose format stays as it is.
    QVERIFY(QFile::exists(profile_.filePath("QEL/recent-files.ini")));
  }

  void anEntryOpensItsFileAndAMissingOneIsDropped() {
    const QString a = Copy("a.qel");
    const QString gone = Copy("gone.qel");
    for (const QString& path : {a, gone}) {
      openPath_ = path;
      form_->menuAction("Open ...")->trigger();
    }
    QCOMPARE(form_->Caption(), QString("QEL - gone"));
    form_->recentFilesMenu()->actions()[1]->trigger();  // a.qel
    QCOMPARE(form_->project().layout.intersectionCount(), 20);
    QCOMPARE(form_->Caption(), QString("QEL - a"));
    QCOMPARE(Entries(), QStringList({a, gone}));

    QVERIFY(QFile::remove(gone));
    ui_ = {};
    form_->recentFilesMenu()->actions()[1]->trigger();
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text, "This file no longer exists: " + gone.toStdString());
    QCOMPARE(Entries(), QStringList({a}));
    QCOMPARE(form_->Caption(), QString("QEL - a"));
  }

  void aDroppedProjectFileOpens() {
    const QString c = Copy("c.qel");
    QFile other(files_.filePath("notes.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QMimeData notProject;
    notProject.setUrls({QUrl::fromLocalFile(other.fileName())});
    QVERIFY(!Drop(notProject));
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(c), QUrl::fromLocalFile(c)});
    QVERIFY(!Drop(two));
    QCOMPARE(form_->project().layout.intersectionCount(), 0);

    QMimeData project;
    project.setUrls({QUrl::fromLocalFile(c)});
    QVERIFY(Drop(project));
    QCOMPARE(form_->project().layout.intersectionCount(), 20);
    QCOMPARE(form_->Caption(), QString("QEL - c"));
    QCOMPARE(Entries(), QStringList({c}));
  }
};

QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
