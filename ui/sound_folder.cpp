#include "ui/sound_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::string SoundFolder() {
  const QDir program(QCoreApplication::applicationDirPath());
  QString folder = program.filePath(QStringLiteral("sounds"));
  if (!QFileInfo(folder).isDir()) folder = QDir::cleanPath(program.filePath(QStringLiteral(TARV_SOUND_DATA_DIR)));
  return QFile::encodeName(folder).toStdString();
}
