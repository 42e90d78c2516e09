// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "texts/network_texts.h"
#include "ui/network/network_module.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class TTarvProgram;

// Invite friends: the host chooses the seats for people, their turn time and the port;
// once the table listens, the dialog shows how to reach it (this computer's addresses,
// the join code, the join link and its QR code) and who sits at it, until Close table.
// It is not modal: the host plays in the window meanwhile, and opens it again from the menu.
class TInviteDialog final : public QDialog {
 public:
  TInviteDialog(QWidget& window, TTarvProgram& program, TNetworkModule& module);
  ~TInviteDialog() override;

  // The table is open to guests.
  bool Hosting() const { return hosted_ != nullptr; }
  // Shows the dialog: the choices while no table is open, else the open table.
  void Present();

  std::array<QCheckBox*, 4> SeatBoxes{};  // seats 1 to 4
  QSpinBox* TurnTimeBox = nullptr;
  QSpinBox* PortBox = nullptr;
  QLabel* Message = nullptr;  // why the table did not open
  QPushButton* OpenButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QLabel* AddressLabel = nullptr;
  QLabel* CodeLabel = nullptr;
  QLabel* LinkLabel = nullptr;
  QLabel* QrLabel = nullptr;
  QLabel* GuestsLabel = nullptr;
  QPushButton* CloseTableButton = nullptr;
  QPushButton* CloseButton = nullptr;

  // The join link of the open table, for the first address.
  QString JoinLink() const;

 private:
  void Build();
  void ShowChoices();
  void OpenTable();
  void ShowTable();
  void ShowGuests();
  void CloseTable();

  TTarvProgram& program_;
  TNetworkModule& module_;
  const TNetworkTexts& texts_;
  QStackedWidget* pages_ = nullptr;
  std::unique_ptr<THostedTable> hosted_;
  std::vector<std::string> addresses_;
};
