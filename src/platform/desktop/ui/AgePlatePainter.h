#pragma once
// The age rating plates the host bridge shows on the main menu ("My/Textrues/<age>"), drawn in
// code like the icons: a rounded plate in the rating's colour (8 green, 12 blue, 16 amber, 18 red)
// with a white rim and the age and a plus sign in white strokes.
namespace rf {

class VectorCanvas;

class AgePlatePainter {
public:
    // Paints the plate of `age` into the square canvas; false (nothing painted) for an age without one.
    static bool Paint(int age, VectorCanvas& canvas);
};

}  // namespace rf
