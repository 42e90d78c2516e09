// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
std::string BesideOrInstalled(const QString& beside, const QString& installed) {
  const QDir program(QCoreApplication::applicationDirPath());
  QString path = program.filePath(beside);
  if (!QFileInfo::exists(path)) path = QDir::cleanPath(program.filePath(installed));
  return QFile::encodeName(path).toStdString();
}

const QString ModuleName = QStringLiteral("tarv_canberra.so");
}  // namespace

std::string SoundFolder() { return BesideOrInstalled(QStringLiteral("sounds"), QStringLiteral(TARV_SOUND_DATA_DIR)); }

std::string SoundModule() {
  return BesideOrInstalled(ModuleName, QStringLiteral(TARV_SOUND_MODULE_DIR "/") + ModuleName);
}
