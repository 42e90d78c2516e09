// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <memory>

#include "texts/network_texts.h"
#include "ui/network/network_module.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class TTarvProgram;
class TUserInteraction;

// Join a table: the host's address and port, the join code and the player's name. Join
// asks the host for a seat; the dialog closes once the host has given one, and tells why
// otherwise (a refusal in the host's words, or no table at that address) and stays open.
class TJoinDialog final : public QDialog {
 public:
  TJoinDialog(QWidget& window, TTarvProgram& program, TNetworkModule& module, TUserInteraction& ui);
  ~TJoinDialog() override;

  // The table joined, once the dialog was accepted.
  std::unique_ptr<TJoinedTable> TakeTable() { return std::move(joined_); }

  QLineEdit* AddressBox = nullptr;
  QSpinBox* PortBox = nullptr;
  QLineEdit* CodeBox = nullptr;
  QLineEdit* NameBox = nullptr;
  QLabel* Message = nullptr;
  QPushButton* JoinButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void Build();
  void Join();
  void Joined(bool seated, const std::string& refusal);
  void Refused(const QString& text, QWidget* field);
  void done(int result) override;

  TTarvProgram& program_;
  TNetworkModule& module_;
  TUserInteraction& ui_;
  const TNetworkTexts& texts_;
  QTimer* patience_ = nullptr;
  std::unique_ptr<TJoinedTable> joined_;
  // The last table that refused, kept until the next one does: its call has returned by then.
  std::unique_ptr<TJoinedTable> refused_;
};
