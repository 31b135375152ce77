; ctrlc.asm: CTRLC.COM HOW presses Ctrl-C (03h into the BIOS keyboard buffer) with BREAK
; on, during writes to CTRLC.TXT, for BRKLAYR.COM below the monitor to find:
;   S  a shell: its INT 23h handler never returns, taking a fresh stack and going back
;      to its "prompt", where it writes again, closes, runs TERM.COM 4 and then
;      ERRTO.COM VEKMON.COM /S with standard output going to M00.TXT, as a shell's
;      redirection does
;   R  its INT 23h handler returns with IRET: the write is made again
;   T  its handler returns with RETF and carry clear: the write is made again
;   E  its handler returns with RETF and carry set: DOS ends it inside the write
;   X  Ctrl-C pressed as it ends (4Ch), with the handler of E
; It writes its PSP, and for R and T the handler's runs, to standard output.
%include "testprog.inc"

main:
        mov sp, stack_top
        mov ah, 4Ah                     ; room for TERM.COM
        mov bx, (stack_top - $$ + 100h + 15) / 16
        int 21h
        mov si, tag
        call report_psp
        mov cx, [report_end]            ; at once: E and X never reach finish
        mov dx, report
        sub cx, dx
        mov [report_end], dx
        mov bx, 1
        mov ah, 40h
        int 21h
        mov al, [82h]
        mov [how], al
        mov dx, shell_break
        cmp al, 'S'
        je .handler
        mov dx, repeat_iret
        cmp al, 'R'
        je .handler
        mov dx, repeat_retf
        cmp al, 'T'
        je .handler
        mov dx, end_retf
.handler:
        mov ax, 2523h
        int 21h
        mov ax, 3301h                   ; BREAK ON
        mov dl, 1
        int 21h
        mov ah, 3Ch
        xor cx, cx
        mov dx, name
        int 21h
        mov [handle], ax
        call write                      ; before the Ctrl-C
        cmp byte [how], 'X'
        je exit_pressed
        call press_ctrl_c
        call write                      ; the Ctrl-C comes inside this write
prompt:
        ; where S's handler comes back to, and R and T go on after the repeated write
        call write
        mov ah, 3Eh
        mov bx, [handle]
        int 21h
        cmp byte [how], 'S'
        jne .runs
        mov bx, exec_block
        mov [bx + 4], cs
        mov dx, term
        mov ax, 4B00h
        int 21h
        call show_status
.runs:
        mov ax, [runs]
        or ax, ax
        jz .done
        mov si, runs_tag
        call report_text
        mov ax, [runs]
        call report_hex
.done:
        mov ax, 3301h                   ; BREAK OFF
        xor dl, dl
        int 21h
        cmp word [report_end], report
        jne finish
        mov ax, 4C00h                   ; a write of nothing would cut standard
        int 21h                         ; output's file where this handle stands
exit_pressed:
        call press_ctrl_c
        mov ax, 4C00h
        int 21h

; show_status: runs ERRTO.COM VEKMON.COM /S with standard output going to M00.TXT, and
; gives standard output back. Changes: AX, BX, CX, DX.
show_status:
        mov ah, 3Ch
        xor cx, cx
        mov dx, status_name
        int 21h
        mov [status_handle], ax
        mov ah, 45h
        mov bx, 1
        int 21h
        mov [saved_output], ax
        mov ah, 46h
        mov bx, [status_handle]
        mov cx, 1
        int 21h
        mov bx, exec_block
        mov word [bx + 2], status_tail
        mov dx, errto
        mov ax, 4B00h
        int 21h
        mov ah, 46h
        mov bx, [saved_output]
        mov cx, 1
        int 21h
        mov ah, 3Eh
        mov bx, [saved_output]
        int 21h
        mov ah, 3Eh
        mov bx, [status_handle]
        int 21h
        ret

; write: 5 bytes to CTRLC.TXT. Changes: AX, BX, CX, DX.
write:
        mov ah, 40h
        mov bx, [handle]
        mov cx, 5
        mov dx, tag
        int 21h
        ret

; press_ctrl_c: 03h, as the BIOS stores Ctrl-C, into the keyboard buffer.
press_ctrl_c:
        mov ah, 05h
        mov cx, 2E03h
        int 16h
        ret

; The INT 23h handlers.
shell_break:
        mov ax, cs
        mov ss, ax
        mov sp, stack_top
        mov ds, ax
        mov es, ax
        sti
        jmp prompt
repeat_iret:
        inc word [cs:runs]
        iret
repeat_retf:
        inc word [cs:runs]
        clc
        retf
end_retf:
        stc
        retf

tag             db "CTRLC", 0
runs_tag        db "BREAK_RUNS=", 0
name            db "CTRLC.TXT", 0
term            db "TERM.COM", 0
term_tail       db 2, " 4", 0Dh
errto           db "ERRTO.COM", 0
status_tail     db 14, " VEKMON.COM /S", 0Dh
status_name     db "M00.TXT", 0
status_handle   dw 0
saved_output    dw 0
exec_block      dw 0, term_tail, 0, 5Ch, 0, 6Ch, 0
how             db 0
handle          dw 0
runs            dw 0
                times 256 db 0
stack_top:
