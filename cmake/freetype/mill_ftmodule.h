/* The FreeType modules the browser build compiles: TrueType outlines (sfnt, truetype, glyph names), the
 * auto-hinter and the anti-aliasing rasterizer. The fonts are DejaVu TrueType files. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
