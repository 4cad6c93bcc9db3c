/*
 * Keeps a reference to a TDXDraw, which must outlive the engine.
 */
#pragma once
// The sprite engine.

class TDXDraw;

class TDXSpriteEngine {
 public:
  explicit TDXSpriteEngine(TDXDraw& dxDraw) : dxDraw_(dxDraw) {}

 private:
  TDXDraw& dxDraw_;
};
