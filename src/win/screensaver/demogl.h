// The saver's demos: the garden with a camera swing and butterflies, the dissolves, and the 3-D texts.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "geo/globj.h"
#include "gl/glrender.h"
#include "screensaver/drawtext.h"

namespace tavorin {
class TBush;
}

namespace tavorin::win {

class TDemo {
  public:
    explicit TDemo(TGLRenderWindow& renderWindow);
    virtual ~TDemo() = default;
    TDemo(const TDemo&) = delete;
    TDemo& operator=(const TDemo&) = delete;

    // Activates the render window with its matrices saved, runs the demo and restores both on every path.
    // True when the demo was stopped.
    bool Execute();
    // The poll the demo hands to what it drives: asks OnStopQuery, then reports Stopped.
    void QueryStop(bool& stop);

    TStopQuery OnStopQuery;
    TGLRenderWindow& RenderWindow;
    bool Stopped = false;

  protected:
    virtual void Run() = 0;
    // QueryStop for the demo's own steps: true when it must leave.
    bool StopNow();
    // The view set up and a new bush drawn part by part into the front buffer; null when stopped meanwhile.
    std::unique_ptr<TBush> GrowBush();
};

// Growth, a 20-second camera swing, the blurred picture and 40 seconds of two butterflies over it.
class TDemo1 : public TDemo {
  public:
    using TDemo::TDemo;
    double SwingSeconds = 20;
    double FlightSeconds = 40;
    // Frames of the last swing, for measuring.
    int SwingFrames = 0;

  protected:
    void Run() override;

  private:
    void Swing(unsigned list);
    void Fly();
};

// For a minute: new bushes drawn off screen, blurred and dissolved into the picture, on alternating clears.
class TDemo2 : public TDemo {
  public:
    using TDemo::TDemo;
    double Seconds = 60;

  protected:
    void Run() override;
};

// Growth, then the script's text effect over the bush.
class TDemo3 : public TDemo {
  public:
    TDemo3(TGLRenderWindow& renderWindow, std::u16string script);
    ~TDemo3() override;
    std::u16string Script;
    // Where the text's glyphs are taken from and kept, when set (the loop's, for all its texts); otherwise the
    // text's own.
    TGlyphCache* Glyphs = nullptr;
    // Frames of the last text effect, for measuring.
    int TextFrames = 0;

  protected:
    void Run() override;

  private:
    HFONT FFont = nullptr;
};

// Captures the whole viewport without depth, blurs it and draws it back.
void BlurScreen();

// Plays demos chosen at random until one is stopped; the third demo takes a random script of the list, or the
// built-in one when the list is empty. The texts' glyphs are built once for the whole loop and deleted at its end.
void RunDemoLoop(TGLRenderWindow& renderWindow,
                 bool fastMode,
                 const std::vector<std::u16string>& scripts,
                 TStopQuery stopQuery);

}  // namespace tavorin::win
