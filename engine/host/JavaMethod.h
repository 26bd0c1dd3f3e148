#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/JavaValue.h"

namespace engine {

// What JavaHost::findStaticMethod gives: the method found, or an empty handle (false) when the
// host has no such method. Like a JNI method id it stays usable after the host has removed the
// method (it keeps the method's function alive).
class JavaMethod {
public:
    using Function = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    JavaMethod() = default;
    explicit operator bool() const { return function_ != nullptr; }

    const std::string& className() const { return className_; }
    const std::string& methodName() const { return methodName_; }
    const std::string& signature() const { return signature_; }

private:
    friend class JavaHost;
    std::string className_;
    std::string methodName_;
    std::string signature_;
    std::shared_ptr<const Function> function_;
};

}  // namespace engine
