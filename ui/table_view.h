// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "texts/languages.h"
#include "ui/table_motion.h"
#include "ui/table_placement.h"

class QFrame;
class QPainter;
class QPushButton;
class TBitmaps;
class TSeatTable;
class TTextLabel;
enum class TTableChange;
struct THandInMotion;
struct TMoveLook;
struct TMovePlaces;
struct TSeatShown;
struct TTableMove;

inline const QColor TableGreen{0, 128, 0};
// The main window's own size; the classic table is laid out for its client area.
inline constexpr QSize TableWindowSize{703, 530};
inline constexpr int MinClientWidth = 675;
inline constexpr int MinClientHeight = 468;
// A growing table shrinks down to half the classic one; so does the classic one on a
// screen too small for it.
inline constexpr QSize MinGrowingClient{MinClientWidth / 2, MinClientHeight / 2};

inline constexpr int CardBackBitmap = 22;
inline constexpr int MoneyBitmap = 28;

// One seat place of the table: where its portrait, hand and label go, and the name it
// shows. The vertical coordinate comes before the horizontal one in each pair.
struct VisGamer {
  int32_t Y = 0;
  int32_t X = 0;
  int32_t HandDY = 0;
  int32_t HandDX = 0;
  int32_t LabelDY = 0;
  int32_t LabelDX = 0;
  TTextLabel* Label = nullptr;  // a child of the table, owned by it
  int32_t Portrait = 0;
  QString Name;
};

// The main window's client area: the green table with the seats, the pot, the status
// line, the Deal button and the panel of the human's controls. It draws what the table
// presenter holds, when its window tells it what changed.
class TTableView final : public QWidget {
  Q_OBJECT

 public:
  TTableView(QWidget& window, const TSeatTable& table, const TBitmaps& bitmaps);
  const TSeatTable& Presenter() const { return *table_; }
  // Shows another seat's table: the one of this program, or one joined over the network.
  void SetTable(const TSeatTable& table);

  // The controls of the table, under their own names; all are children of the table.
  TTextLabel* LB_Kon = nullptr;
  TTextLabel* LB_Man = nullptr;
  TTextLabel* LB_Man_Tarv = nullptr;
  QPushButton* NGameB = nullptr;
  QFrame* Panel1 = nullptr;
  TTextLabel* LB_Bet = nullptr;
  QPushButton* B_BetMinus = nullptr;
  TTextLabel* BetBox = nullptr;
  QPushButton* B_BetPlus = nullptr;
  TTextLabel* LB_ManMoney = nullptr;
  QPushButton* PL = nullptr;
  QPushButton* UP = nullptr;
  QPushButton* VS = nullptr;
  std::vector<VisGamer> SeatViews;

  // A growing table scales with the window, up or down from its own size, centred in it.
  void SetGrowing(bool growing);
  // The least size for the room the screen leaves the table.
  void FitLeastSize(QSize room);
  const TTableScale& Scale() const { return placements_.Scale(); }
  void LayoutTable();
  // The table's own captions in the given texts, and the presenter's labels.
  void ApplyLanguage(const TTextTable& texts);
  // Draws what changed at the presenter, at once where play must not go on before; an
  // animated table then shows what moved, moving.
  void Show(TTableChange change, int seat, const TTableMove& move);

  // The table in motion: off, it is the classic table; turned off, a move ends at once.
  void SetAnimated(bool animated);
  bool Moving() const { return motion_.Running(); }
  // Every move at its end, as the table shows it without them.
  void FinishMotion() { motion_.Finish(); }
  TTableMotion& Motion() { return motion_; }
  // Where the running moves draw the table other than at rest.
  QRegion MotionArea() const;

 signals:
  // A click on the table itself, not on one of its controls.
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void CreateControls();
  void CreateSeatViews();
  void UpdateScale();
  void FormResize();
  // What a step tells in words, beside the pot and the bet: the status line, the points,
  // the money and the seat labels.
  struct TToldTexts {
    QString Status, Points, Money;
    QStringList Seats;
  };
  // The presenter's texts in the labels; a new game or table blacks the seat labels.
  void ShowTexts();
  void ShowPotAndBet();
  TToldTexts Told() const;
  void ShowTold(const TToldTexts& told);
  void ShowNames();
  void BlackenSeatLabels();
  void Fr_Paint(QPainter& painter);
  void DrawSeat(QPainter& painter, int seat);
  void DrawHand(QPainter& painter, int left, int top, const TSeatShown& shown, const THandInMotion& motion);
  void StartMove(TTableChange change, int seat, const TTableMove& move, const TToldTexts& told);
  // Repaints what the running move changed since the last frame.
  void ShowMotionFrame();
  void ShowPotInMotion();
  TMovePlaces MovePlaces() const;
  TMoveLook MoveLook(const TMovePlaces& places) const;
  // Where a seat's portrait is shown; only the seats of the game are on the table.
  QRect PortraitPlace(const VisGamer& record) const;
  // The money picture under the pot, on the classic table.
  QPoint MoneyPlace() const;

  const TSeatTable* table_;
  const TBitmaps& bitmaps_;
  TTablePlacements placements_{*this};
  bool growing_ = false;
  QSize room_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};  // what the screen leaves the table, as last told
  QSize layoutSize_;           // the size the seats are laid out for: the window's, or the table's own
  QString spokenDescription_;  // what screen readers were last told of the table
  bool animated_ = false;
  TTableMotion motion_;
  QRegion movingArea_;  // where the last frame of the moves was drawn
};
