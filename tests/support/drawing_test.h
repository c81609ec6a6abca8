// drawing_test.h: the fixture of the drawing tests: the real archive and two cleared buffers.
#pragma once
#include "headless/headless.h"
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
   FONT *body() { return catalogue_font(data, DAT_FONT_BODY); }
   FONT *heading() { return catalogue_font(data, DAT_FONT_HEADING); }
   BITMAP *art(int index) { return catalogue_bitmap(data, index); }
   DATAFILE *data = nullptr;
   BITMAP *bmp = nullptr, *ref = nullptr;
};
