#include "tqos/system/file_name.h"

FILE_NAME::~FILE_NAME() = default;

FILE_NAME& FILE_NAME::operator=(const FILE_NAME& other)
{
    STRING::operator=(other);
    return *this;
}

FILE_NAME& FILE_NAME::operator=(const STRING& other)
{
    STRING::operator=(other);
    return *this;
}

FILE_NAME& FILE_NAME::operator=(const char* text)
{
    STRING::operator=(text);
    return *this;
}

bool FILE_NAME::is_forbidden_char(char16_t unit)
{
    switch (unit) {
    case u':':
    case u'/':
    case u'\\':
    case u'"':
    case u'*':
    case u'?':
    case u'<':
    case u'>':
    case u'|':
    // A null unit would end the name early at the operating system's edge
    // and so name another file.
    case u'\0':
        return true;
    default:
        return false;
    }
}

void FILE_NAME::make_legal()
{
    // "." and ".." are legal characters but name this folder and its
    // parent, not a file in it.
    if (*this == ".." || *this == ".") {
        for (int32_t i = 0; i < get_length(); ++i)
            set_char(i, u'_');
        return;
    }
    for (int32_t i = 0; i < get_length(); ++i)
        if (is_forbidden_char(char_at(i)))
            set_char(i, u'_'); // copies a shared text on the first change only
}

bool replace_reserved_device_name(STRING& name)
{
    STRING upper = name;
    upper.to_upper();
    if (!(upper == "AUX"))
        return false;
    name = "aux0";
    return true;
}
