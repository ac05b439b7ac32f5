// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reports/PlanPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "gui/layout/PlanView.h"

namespace qel::gui {

QString SavePlanPicture(const layout::DisplayList& list, QSize size,
                        const std::filesystem::path& path) {
  if (size.width() <= 0 || size.height() <= 0) size = QSize(800, 600);
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintDisplayList(painter, list, size);
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  QImageWriter writer(QString::fromStdString(path.string()), "bmp");
  if (!writer.write(picture)) return writer.errorString();
  return {};
}

reports::PlanPicture ReadPlanPicture(const std::filesystem::path& path) {
  const QImage picture(QString::fromStdString(path.string()));
  if (picture.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return {};
  return {"image/png", png.toStdString()};
}

}  // namespace qel::gui
