// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCryptographicHash>
#include <QImage>
#include <functional>
#include <utility>
#include <vector>

#include "tests/ui/table_script.h"

// Games played step by step, with the table grabbed after each step: the classic table's
// pictures are pinned by these steps.

namespace table_frames {
// Four seats, the human dealing; the three computer seats each bet in the first set.
inline constexpr std::string_view Kings = "KC KD KH";
inline constexpr std::string_view Hand21 = "AS KS 10H";
inline constexpr std::string_view Clubs30 = "JC QC 10C";
inline constexpr std::string_view Diamonds30 = "JD QD 10D";
inline constexpr std::string_view Aces = "AC AD AH";
inline constexpr std::string_view Hand20 = "JC QC AD";
inline constexpr std::string_view Other20 = "JD QD AH";
inline constexpr std::string_view Other21 = "AH KH 10S";
}  // namespace table_frames

// What the table shows after a step, as the user would see it.
struct TFrame {
  QString Step;
  QImage Picture;
};

// A game played step by step; shot(name) grabs the table after each step.
struct TFrameScenario {
  const char* Name;
  QByteArray Ini;        // the [Options] of the settings file
  QByteArray TableKeys;  // and the keys of its [Table]
  std::function<void(TTestProgram&, const std::function<void(const char*)>&)> Play;
};

// A digest of the pixels only, so that the image's other properties do not count.
inline QByteArray PixelDigest(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (int y = 0; y < rgb.height(); ++y) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
  }
  return hash.result().toHex().left(16);
}

inline const std::vector<TFrameScenario>& FrameScenarios() {
  using namespace table_frames;
  static const std::vector<TFrameScenario> scenarios{
      {"bets and an open", GameIni(4, 50), "",
       [](TTestProgram& program, const std::function<void(const char*)>& shot) {
         TTableView& table = program.Main().Table();
         StartGame(program, 0);
         shot("new game");
         ScriptDeal(program, {Kings, Hand21, Clubs30, Diamonds30});
         table.NGameB->click();
         shot("dealt, the computers bet");
         table.B_BetPlus->click();
         shot("raised");
         table.PL->click();
         shot("played, a computer opens");
         table.NGameB->click();
         shot("next deal");
       }},
      {"a drop", GameIni(2, 50), "",
       [](TTestProgram& program, const std::function<void(const char*)>& shot) {
         StartGame(program, 0);
         ScriptDeal(program, {Aces, Hand21});
         program.Main().Table().NGameB->click();
         shot("dealt");
         program.Main().Table().UP->click();
         shot("dropped");
       }},
      {"a Svara joined", GameIni(3, 50, 2, 5), "",
       [](TTestProgram& program, const std::function<void(const char*)>& shot) {
         StartGame(program, 0);
         ScriptDeal(program, {Hand20, Hand21, Other21});
         program.Main().Table().NGameB->click();
         shot("dealt");
         program.Interaction.Answers = {true};
         program.Main().Table().VS->click();
         shot("svara joined");
         ScriptSvaraDeal(program, {Hand20, "KC KD KH", Other20});
         program.Main().Table().NGameB->click();
         shot("re-dealt");
       }},
      {"watched", GameIni(4, 50), "WatchComputers=1\n",
       [](TTestProgram& program, const std::function<void(const char*)>& shot) {
         StartGame(program, 0);
         ScriptDeal(program, {Kings, Hand21, Clubs30, Diamonds30});
         program.Main().Table().NGameB->click();
         shot("dealt, the first seat waits");
         for (const char* step : {"the second waits", "the third waits", "the human's turn"}) {
           QTest::keyClick(&program.Main(), Qt::Key_Space);
           shot(step);
         }
       }},
      {"grown", GameIni(2, 50), "GrowWithWindow=1\n",
       [](TTestProgram& program, const std::function<void(const char*)>& shot) {
         StartGame(program, 0);
         SetClientSize(program.Main(), QSize(1200, 900));
         ScriptDeal(program, {Hand20, Other20});
         program.Main().Table().NGameB->click();
         shot("dealt");
         program.Main().Table().VS->click();
         shot("svara");
       }},
  };
  return scenarios;
}

// Plays a scenario with the blinking stopped, so that every label keeps its colour; after
// each step settle() brings the table to rest before it is grabbed.
inline std::vector<TFrame> PlayFrames(const TFrameScenario& scenario, const QByteArray& extraTableKeys,
                                      const std::function<void(TTestProgram&)>& settle) {
  TTestProgram program(scenario.Ini + "[Table]\n" + scenario.TableKeys + extraTableKeys);
  program.Main().BlinkTimer().stop();
  std::vector<TFrame> frames;
  scenario.Play(program, [&](const char* step) {
    settle(program);
    frames.push_back({QString::fromLatin1(step), program.Main().Table().grab().toImage()});
  });
  return frames;
}
