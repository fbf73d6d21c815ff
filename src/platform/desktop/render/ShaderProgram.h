#pragma once
// A linked GLSL program built from vertex and fragment source, with uniform locations looked up
// once by name. Needs a current GL context.
#include <string>

namespace rf {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    unsigned id() const { return program_; }
    void Use() const;
    // Location of a uniform (-1 when the program has none of that name).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace rf
