#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>

struct Card;
struct TGamerTarv;
class TForm_m;
class TTextLabel;

inline const QColor TableGreen{0, 128, 0};
inline constexpr int MinClientWidth = 675;
inline constexpr int MinClientHeight = 468;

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
  TGamerTarv* Seat = nullptr;
};

// Id of a card's picture: 1..20 by suit and rank, 21 for the Joker.
int CardBitmapId(const Card& card);

// The main window's client area: the green table. Its paint and resize events are the
// main window's Fr_Paint and FormResize.
class TTableArea final : public QWidget {
  Q_OBJECT

 public:
  explicit TTableArea(TForm_m& form);
  const TForm_m& Form() const { return form_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TForm_m& form_;
  QString spokenDescription_;  // what screen readers were last told of the table
};
