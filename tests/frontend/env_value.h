// Sets or removes one environment variable for the scope, and puts back what was there.
#pragma once

#include <cstdlib>
#include <string>

class EnvValue {
public:
    EnvValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvValue() {
        if (had_) setenv(name_, saved_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};
