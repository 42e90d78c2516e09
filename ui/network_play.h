// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "ui/network/network_module.h"

class QWidget;
class TInviteDialog;
class TSeatTable;
class TTarvProgram;
class TUserInteraction;

// The window's tables over the network: the one it hosts (Invite friends) and the one it
// joined (Join a table). The network module is loaded at the first of them.
class TNetworkPlay final : public QObject {
  Q_OBJECT

 public:
  // Gives the network module, loaded at its first call; null when it cannot be.
  using TLoad = std::function<TNetworkModule*()>;

  TNetworkPlay(QWidget& window, TTarvProgram& program, TUserInteraction& ui, TLoad load);
  ~TNetworkPlay() override;

  // Invite friends: the dialog of the open table, or the one that opens it.
  void Invite();
  // Join a table; while one is joined, offers to leave it.
  void Join();
  bool Hosting() const;
  bool Joined() const { return joined_ != nullptr; }
  // The joined table's sounds follow the program's.
  void SoundsChanged();

 signals:
  // The window shows this seat's table from now on; null: the program's own again.
  void TableShown(TSeatTable* table);

 private:
  TNetworkModule* Module();
  void Ended(const std::string& text);

  QWidget& window_;
  TTarvProgram& program_;
  TUserInteraction& ui_;
  TLoad load_;
  TNetworkModule* module_ = nullptr;
  QPointer<TInviteDialog> invite_;
  std::unique_ptr<TJoinedTable> joined_;
};

// Loads the network module installed with the program (as the sound module is found).
TNetworkModule* LoadNetworkModule();
