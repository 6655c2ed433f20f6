# SPDX-License-Identifier: GPL-2.0-or-later
# Writes a flat ODP of SLIDES slides, each titled "Slide N of SLIDES" with a
# list and a few shapes: a deck that takes the office a while, for the tests
# that stop a conversion midway.
#
#   cmake -DSLIDES=60 -DOUTPUT=slidemint-long.fodp -P long_deck.cmake
if(NOT SLIDES OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DSLIDES=N -DOUTPUT=deck.fodp -P long_deck.cmake")
endif()
set(pages "")
foreach(number RANGE 1 ${SLIDES})
  math(EXPR x "1 + (${number} % 10)")
  string(APPEND pages "   <draw:page draw:name=\"page${number}\" draw:master-page-name=\"Default\" presentation:presentation-page-layout-name=\"AL1\">
    <draw:frame presentation:style-name=\"pr1\" presentation:class=\"title\" svg:x=\"1.4cm\" svg:y=\"0.8cm\" svg:width=\"22.6cm\" svg:height=\"3.2cm\"><draw:text-box><text:p>Slide ${number} of ${SLIDES}</text:p></draw:text-box></draw:frame>
    <draw:frame presentation:style-name=\"pr2\" presentation:class=\"outline\" svg:x=\"1.4cm\" svg:y=\"4.6cm\" svg:width=\"14cm\" svg:height=\"12.6cm\"><draw:text-box><text:list><text:list-item><text:p>Point one of slide ${number}</text:p></text:list-item><text:list-item><text:p>Point two of slide ${number}</text:p></text:list-item><text:list-item><text:p>Point three of slide ${number}</text:p></text:list-item></text:list></draw:text-box></draw:frame>
    <draw:ellipse draw:style-name=\"gr1\" svg:x=\"16cm\" svg:y=\"5cm\" svg:width=\"7cm\" svg:height=\"7cm\"/>
    <draw:rect draw:style-name=\"gr2\" svg:x=\"${x}cm\" svg:y=\"15cm\" svg:width=\"12cm\" svg:height=\"3cm\"/>
    <draw:custom-shape draw:style-name=\"gr3\" svg:x=\"17cm\" svg:y=\"13cm\" svg:width=\"5cm\" svg:height=\"5cm\"><draw:enhanced-geometry svg:viewBox=\"0 0 21600 21600\" draw:type=\"star5\"/></draw:custom-shape>
    <presentation:notes>
     <draw:page-thumbnail presentation:class=\"page\" svg:x=\"3.3cm\" svg:y=\"2.3cm\" svg:width=\"14.3cm\" svg:height=\"10.7cm\" draw:page-number=\"${number}\"/>
     <draw:frame presentation:style-name=\"pr3\" draw:layer=\"layout\" presentation:class=\"notes\" presentation:user-transformed=\"true\" svg:x=\"2.2cm\" svg:y=\"13.6cm\" svg:width=\"16.7cm\" svg:height=\"12.5cm\"><draw:text-box><text:p>The notes of slide ${number}.</text:p></draw:text-box></draw:frame>
    </presentation:notes>
   </draw:page>
")
endforeach()
file(WRITE "${OUTPUT}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"
 xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"
 xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"
 xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"
 xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"
 xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\"
 xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\"
 office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.presentation\">
 <office:styles>
  <draw:gradient draw:name=\"sky\" draw:style=\"linear\" draw:start-color=\"#ffffff\" draw:end-color=\"#cfe0f3\" draw:angle=\"0\" draw:border=\"0%\"/>
  <style:presentation-page-layout style:name=\"AL1\">
   <presentation:placeholder presentation:object=\"title\" svg:x=\"1.4cm\" svg:y=\"0.8cm\" svg:width=\"22.6cm\" svg:height=\"3.2cm\"/>
   <presentation:placeholder presentation:object=\"outline\" svg:x=\"1.4cm\" svg:y=\"4.6cm\" svg:width=\"22.6cm\" svg:height=\"12.6cm\"/>
  </style:presentation-page-layout>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name=\"PM1\">
   <style:page-layout-properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" fo:margin-left=\"0cm\" fo:margin-right=\"0cm\" fo:page-width=\"25.4cm\" fo:page-height=\"19.05cm\" style:print-orientation=\"landscape\"/>
  </style:page-layout>
  <style:style style:name=\"dp1\" style:family=\"drawing-page\">
   <style:drawing-page-properties draw:fill=\"gradient\" draw:fill-gradient-name=\"sky\" presentation:background-visible=\"true\" presentation:background-objects-visible=\"true\"/>
  </style:style>
  <style:style style:name=\"pr1\" style:family=\"presentation\">
   <style:graphic-properties draw:fill=\"none\" draw:stroke=\"none\"/>
   <style:text-properties fo:font-size=\"36pt\" fo:font-weight=\"bold\" fo:color=\"#1f3a5f\"/>
  </style:style>
  <style:style style:name=\"pr2\" style:family=\"presentation\">
   <style:graphic-properties draw:fill=\"none\" draw:stroke=\"none\"/>
   <style:text-properties fo:font-size=\"24pt\" fo:color=\"#222222\"/>
  </style:style>
  <style:style style:name=\"pr3\" style:family=\"presentation\">
   <style:graphic-properties draw:fill=\"none\" draw:stroke=\"none\"/>
   <style:text-properties fo:font-size=\"12pt\"/>
  </style:style>
  <style:style style:name=\"gr1\" style:family=\"graphic\">
   <style:graphic-properties draw:fill=\"solid\" draw:fill-color=\"#c0504d\" draw:stroke=\"solid\" svg:stroke-color=\"#1f3a5f\" svg:stroke-width=\"0.1cm\"/>
  </style:style>
  <style:style style:name=\"gr2\" style:family=\"graphic\">
   <style:graphic-properties draw:fill=\"solid\" draw:fill-color=\"#4f81bd\" draw:stroke=\"none\"/>
  </style:style>
  <style:style style:name=\"gr3\" style:family=\"graphic\">
   <style:graphic-properties draw:fill=\"solid\" draw:fill-color=\"#f2c314\" draw:stroke=\"solid\" svg:stroke-color=\"#7f6000\"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\" draw:style-name=\"dp1\"/>
 </office:master-styles>
 <office:body>
  <office:presentation>
${pages}  </office:presentation>
 </office:body>
</office:document>
")
