#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "texts/text_id.h"
#include "ui/table_placement.h"

class QFrame;
class QPainter;
class QPushButton;
class TBitmaps;
class TTableSession;
class TTextLabel;
struct Card;
struct TGamerPack;
struct GameSettings;
struct TGamerTarv;

inline const QColor TableGreen{0, 128, 0};
// The main window's own size; the classic table is laid out for its client area.
inline constexpr QSize TableWindowSize{703, 530};
inline constexpr int MinClientWidth = 675;
inline constexpr int MinClientHeight = 468;
// A growing table shrinks down to half the classic one.
inline constexpr QSize MinGrowingClient{MinClientWidth / 2, MinClientHeight / 2};

inline constexpr int CardBackBitmap = 22;
inline constexpr int MoneyBitmap = 28;

// One seat place of the table: where its portrait, hand and label go, and which engine
// seat it shows. The vertical coordinate comes before the horizontal one in each pair.
struct VisGamer {
  bool Bound = false;
  int32_t Y = 0;
  int32_t X = 0;
  int32_t HandDY = 0;
  int32_t HandDX = 0;
  int32_t LabelDY = 0;
  int32_t LabelDX = 0;
  TTextLabel* Label = nullptr;  // a child of the table, owned by it
  int32_t Portrait = 0;
  QString Name;
  const TGamerTarv* Seat = nullptr;
};

// Id of a card's picture: 1..20 by suit and rank, 21 for the Joker.
int CardBitmapId(const Card& card);

// What the table shows and what it draws and writes with, held by the window that owns it.
class TTableSource {
 public:
  virtual const TTableSession& Session() const = 0;
  virtual const GameSettings& Settings() const = 0;
  virtual const TBitmaps& Bitmaps() const = 0;
  // The text of one entry in the user's language.
  virtual QString Text(TextId id) const = 0;

 protected:
  ~TTableSource() = default;
};

// The main window's client area: the green table with the seats, the pot, the status
// line, the Deal button and the panel of the human's controls. It shows what the table
// session of its source holds, when its window tells it to.
class TTableView final : public QWidget {
  Q_OBJECT

 public:
  TTableView(QWidget& window, const TTableSource& source);
  const TTableSource& Source() const { return source_; }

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

  void CreateSeatViews();
  // A growing table scales with the window, up or down from its own size, centred in it.
  void SetGrowing(bool growing);
  const TTableScale& Scale() const { return placements_.Scale(); }
  void BindSeats();
  void SetSeatNames();
  void ClearTableLabels();
  void LayoutTable();
  // The human sees his own cards, and everyone's once the cards are open.
  bool ShowsFaceUp(const VisGamer& record) const;

  // What a deal shows, step by step.
  void ShowDeal();
  void ShowDecision(const TGamerTarv& seat);
  void ShowHumanTurn();
  void ShowDealEnd();
  void ShowPot();
  void ShowStake();
  void ShowHumanMoney();
  // "Svara! " and the names of the seats in the tie.
  QString SvaraText() const;

  // Marks the portrait of the seat that waits to act; none when nullptr.
  void MarkWaitingSeat(const TGamerTarv* seat);

  // The texts a saved game keeps: the five seat labels and the status line.
  std::array<std::string, 5> SeatCaptions() const;
  void ShowSaved(const std::array<std::string, 5>& seatCaptions, const std::string& status);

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
  void UpdateScale();
  void FormResize();
  void Fr_Paint(QPainter& painter);
  void DrawSeat(QPainter& painter, const VisGamer& record);
  void DrawHand(QPainter& painter, int left, int top, bool faceUp, const TGamerPack& hand);
  TTextLabel& LabelOf(const TGamerTarv& seat) const;
  // Where a seat's portrait is shown; only the seats of the game are on the table.
  QRect PortraitPlace(const VisGamer& record) const;
  bool Seated(const VisGamer& record) const;

  const TTableSource& source_;
  TTablePlacements placements_{*this};
  bool growing_ = false;
  QSize layoutSize_;  // the size the seats are laid out for: the window's, or the table's own
  const TGamerTarv* waitingSeat_ = nullptr;
  QString spokenDescription_;  // what screen readers were last told of the table
};
