<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>DesktopNotifier</name>
    <message numerus="yes">
        <location filename="../app/desktopnotifier.cpp" line="+38"/>
        <source>%n photo(s) posted</source>
        <translation>
            <numerusform>%n photo posted</numerusform>
            <numerusform>%n photos posted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%n photo(s) not posted</source>
        <translation>
            <numerusform>%n photo not posted</numerusform>
            <numerusform>%n photos not posted</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoveButton</name>
    <message numerus="yes">
        <location filename="../qml/ui/components/LoveButton.qml" line="+22"/>
        <source>Unlove, %n love(s)</source>
        <translation>
            <numerusform>Unlove, %n love</numerusform>
            <numerusform>Unlove, %n loves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>Love, %n love(s)</source>
        <translation>
            <numerusform>Love, %n love</numerusform>
            <numerusform>Love, %n loves</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PeoplePage</name>
    <message numerus="yes">
        <location filename="../qml/ui/pages/PeoplePage.qml" line="+155"/>
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n follower(s)</source>
        <translation>
            <numerusform>%n follower</numerusform>
            <numerusform>%n followers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PhotoPage</name>
    <message numerus="yes">
        <location filename="../qml/ui/pages/PhotoPage.qml" line="+190"/>
        <source>View all %n comment(s)</source>
        <translation>
            <numerusform>View %n comment</numerusform>
            <numerusform>View all %n comments</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProfileHeader</name>
    <message numerus="yes">
        <location filename="../qml/ui/components/ProfileHeader.qml" line="+33"/>
        <source>photo(s)</source>
        <comment>counter</comment>
        <translation>
            <numerusform>photo</numerusform>
            <numerusform>photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>follower(s)</source>
        <comment>counter</comment>
        <translation>
            <numerusform>follower</numerusform>
            <numerusform>followers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message numerus="yes">
        <location filename="../qml/ui/pages/ProfilePage.qml" line="+276"/>
        <source>See all %n photo(s)</source>
        <translation>
            <numerusform>See %n photo</numerusform>
            <numerusform>See all %n photos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UploadQueueIndicator</name>
    <message numerus="yes">
        <location filename="../qml/ui/components/UploadQueueIndicator.qml" line="+15"/>
        <source>%n photo(s) waiting to be posted</source>
        <translation>
            <numerusform>%n photo waiting to be posted</numerusform>
            <numerusform>%n photos waiting to be posted</numerusform>
        </translation>
    </message>
</context>
</TS>
