// Command ids of the style editor's menu items, named after the items.
#pragma once
#include <windows.h>

namespace tavorin::win {

enum TEditorCommand : UINT {
    // "Clock"
    cmLoadskin1 = 101,
    cmSaveskin1,
    cmWidth1,
    cmHeight1,
    cmCenterX1,
    cmCenterY1,
    cmNeedleSize1,
    cmExit1,
    // "Needle Colors"
    cmHourMinColor1 = 201,
    cmSecondColor1,
    cmCenterColor1,
    // "Background"
    cmLoadBackgroundPicture1 = 301,
    cmSaveBackgroundPicture1,
    cmSaveClockface1,
    cmSaveclockfaceNeedlecircleonly1,
    // "Shape"
    cmLoadShapefromTextFile1 = 401,
    cmSaveShapetoTextfile1,
    cmAutodetectshapefromBWBitmap1,
    cmCopyshapetoclipboardasaBWBitmap1,
    cmCrop1,
    // "Predefined Shapes", in the order of TPredefinedShape
    cmWholePicture1 = 501,
    cmDefault1,
    cmFlower1,
    cmFire1,
    cmHeart1,
    cmEllipse1,
    cmWaterfall1,
    cmWaveRect1,
    cmRoundRect1,
};

}  // namespace tavorin::win
