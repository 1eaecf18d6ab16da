<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="heliostat" tilewidth="32" tileheight="32" tilecount="7" columns="7">
 <image source="../chapter1/maps/tiles.png" width="224" height="32"/>
 <tile id="0" type="Ground"/>
 <tile id="1" type="Sea"/>
 <tile id="2" type="Hill"/>
 <tile id="3" type="BrokenGround"/>
 <tile id="4" type="Gold"/>
 <tile id="5" type="Crystal"/>
 <tile id="6" type="Spawner"/>
</tileset>
