// SPDX-License-Identifier: GPL-3.0-or-later
// The network tests run Qt's event loop on the test's own thread.
#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
