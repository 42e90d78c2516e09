// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Resolves the sound folder and both modules against the program's own folder, not the current
// one: a name that exists beside the program wins, else the installed path is returned without a
// check, so nothing need exist at the result.
std::string BesideOrInstalled(const QString& beside, const QString& installed) {
  const QDir program(QCoreApplication::applicationDirPath());
  QString path = program.filePath(beside);
  if (!QFileInfo::exists(path)) path = QDir::cleanPath(program.filePath(installed));
  return QFile::encodeName(path).toStdString();
}

std::string Module(const QString& name) {
  return BesideOrInstalled(name, QStringLiteral(TARV_SOUND_MODULE_DIR "/") + name);
}
}  // namespace

std::string SoundFolder() { return BesideOrInstalled(QStringLiteral("sounds"), QStringLiteral(TARV_SOUND_DATA_DIR)); }

std::string SoundModule() { return Module(QStringLiteral("tarv_canberra.so")); }

std::string NetworkModule() { return Module(QStringLiteral("tarv_network.so")); }
