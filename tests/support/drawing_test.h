// drawing_test.h: the fixture of the drawing tests: the real archive and two cleared buffers.
#pragma once
#include "headless.h"
#include "shell/catalogue.h"
#include <gtest/gtest.h>

// bmp is drawn into; ref holds what is expected, where a test builds it.
class DRAWING_TEST : public ::testing::Test {
 protected:
   void SetUp() override {
      data = headless_start();
      ASSERT_NE(data, nullptr);
      bmp = headless_buffer();
      ref = headless_buffer();
   }
   void TearDown() override {
      if (bmp)
         destroy_bitmap(bmp);
      if (ref)
         destroy_bitmap(ref);
   }
   FONT *body() { return (FONT *)data[DAT_FONT_BODY].dat; }
   FONT *heading() { return (FONT *)data[DAT_FONT_HEADING].dat; }
   BITMAP *art(int index) { return (BITMAP *)data[index].dat; }
   DATAFILE *data = nullptr;
   BITMAP *bmp = nullptr, *ref = nullptr;
};
