// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/languages.h"

// The user-interface texts in English, by index; the typos are the program's own.
const std::array<std::string_view, TextCount> EnglishTexts = {
    "Not  enough money",                                           // 0
    "Open",                                                        // 1
    "Drop",                                                        // 2
    "My bet ",                                                     // 3
    "Min bet ",                                                    // 4
    "Max bet ",                                                    // 5
    "Play",                                                        // 6
    "Drop",                                                        // 7
    "Open",                                                        // 8
    "Deal",                                                        // 9
    "Dealer",                                                      // 10
    "Games played: ",                                              // 11
    "Number of players",                                           // 12
    "Kon",                                                         // 13
    "Bet",                                                         // 14
    "Set",                                                         // 15
    "Money ",                                                      // 16
    "New Game",                                                    // 17
    "Please start new game",                                       // 18
    "Not your turn",                                               // 19
    "Please end current game",                                     // 20
    "You can Open cards if you was a dealer\ror after first set",  // 21
    "Now is turn player ",                                         // 22
    "Game is ended",                                               // 23
    "Winner is ",                                                  // 24
    "Svara! ",                                                     // 25
    "Now is your turn",                                            // 26
    "You have: ",                                                  // 27
    "Svar Played: ",                                               // 28
    "Wins",                                                        // 29
    "Sleep",                                                       // 30
    "YOU ARE WINNER!!!",                                           // 31
    "YOU ARE LOOSER!!!",                                           // 32
    "YOU LOOSED THIS BET!!!",                                      // 33
    "YOU CAN'T PLAY NEXT BET ORE OPEN AFTER THIS BET!!!",          // 34
    "Should be number from 1 to 1000",                             // 35
    "I have",                                                      // 36
    "Game not finished!",                                          // 37
    "Attention!",                                                  // 38
    "About",                                                       // 39
    "Exit",                                                        // 40
    "Game",                                                        // 41
    "Help",                                                        // 42
    "Options",                                                     // 43
    "Player",                                                      // 44
    "Statistic",                                                   // 45
    "Card Game Tarv",                                              // 46
    "Language",                                                    // 47
    "Copyright: ",                                                 // 48
    "Comments: ",                                                  // 49
    "Do you want to participate in Svara?\rKon ",                  // 50
    "To participate in Svara your bet\rshould be half of Kon\r",   // 51
    "Restart game",                                                // 52
    "Overview",                                                    // 53
    "Rules",                                                       // 54
    "How to play",                                                 // 55
    "Can't open file",                                             // 56
    "Can't write to file",                                         // 57
    "Rewrite file",                                                // 58
    "Loosed",                                                      // 59
    "Name",                                                        // 60
    "game",                                                        // 61
    "Load",                                                        // 62
    "Save",                                                        // 63
    "Can't read from file",                                        // 64
    "loaded",                                                      // 65
    "Bad parameter",                                               // 66
    "You only can view options",                                   // 67
    "can't be lower then",                                         // 68
    "You",                                                         // 69
    "Incorrect save file",                                         // 70
    "Money for each player\rat the game beginning",                // 71
    "Minimal bet from which game start",                           // 72
    "Maximal bet for which you can raise",                         // 73
    "",                                                            // 74
    "",                                                            // 75
    "",                                                            // 76
    "",                                                            // 77
    "",                                                            // 78
    "",                                                            // 79
};

// Default player names; entry 0 is the human's seat, 1..4 the computer seats.
const TNameTable EnglishNames = {"Zuru", "Diru", "Zurad", "Dad", "Didud"};
