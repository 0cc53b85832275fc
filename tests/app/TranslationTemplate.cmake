# The template the build makes must list the program's texts exactly, spaces included,
# under the contexts the code looks them up in.
if(NOT EXISTS "${TEMPLATE}")
    message(FATAL_ERROR "no translation template at ${TEMPLATE}")
endif()
file(READ "${TEMPLATE}" text)
foreach(expected
        "<name>CommandTable</name>"
        "<source>&amp;File</source>"
        "<source>Edit Property &amp;Value Text...</source>"
        "<name>DocumentController</name>"
        "<source>Do you want to save changes to &quot;%1&quot;?      </source>"
        "<name>TCSSVal</name>"
        "<source>No errors were found.      </source>"
        "<name>CSSValidate</name>"
        "<source>Property name %1 is not recognized</source>"
        "<name>TNumDlg</name>"
        "<source>Numeric Value</source>")
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the translation template lacks ${expected}")
    endif()
endforeach()
