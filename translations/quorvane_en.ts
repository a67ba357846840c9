<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>quorvane::RecordsSaver</name>
    <message numerus="yes">
        <source>The session log holds %n device(s) configured since it was last saved. Save the session log before quitting?</source>
        <translation>
            <numerusform>The session log holds %n device configured since it was last saved. Save the session log before quitting?</numerusform>
            <numerusform>The session log holds %n devices configured since it was last saved. Save the session log before quitting?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The session log holds %n device(s) configured since it was last saved. Save the session log before starting a new job?</source>
        <translation>
            <numerusform>The session log holds %n device configured since it was last saved. Save the session log before starting a new job?</numerusform>
            <numerusform>The session log holds %n devices configured since it was last saved. Save the session log before starting a new job?</numerusform>
        </translation>
    </message>
</context>
</TS>
